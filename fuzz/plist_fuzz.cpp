// Any bytes as a property list: a value or an error, never a crash; the value reads as text and dictionary.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/plist.h"

namespace {

std::size_t visit(const engine::Value& v) {
    std::size_t n = v.asString().size();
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
