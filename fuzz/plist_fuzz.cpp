// Any bytes as a property list: a value or an error, never a crash; the value converts to every kind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/plist.h"

namespace {

std::size_t visit(const engine::Value& v) {
    std::size_t n = v.asString().size() + std::size_t(v.asInt()) + std::size_t(v.asBool()) + std::size_t(v.asFloat());
    for (const auto& item : v.asVector()) n += visit(item);
    for (const auto& [key, item] : v.asMap()) n += key.size() + visit(item);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    engine::Value v = engine::parsePlist({reinterpret_cast<const char*>(data), size}, error);
    if (v.isNone() == error.empty()) __builtin_trap();  // exactly one of the two
    visit(v);
    return 0;
}
