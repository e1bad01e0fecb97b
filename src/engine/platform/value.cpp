#include "engine/platform/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

std::string formatReal(double d) {
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) return std::to_string(std::int64_t(d));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", d);
    return buffer;
}

std::int64_t realToInt64(double d) {
    constexpr double limit = 9.2e18;  // below 2^63, so the cast below stays defined
    if (std::isnan(d)) return 0;
    if (d >= limit) return std::numeric_limits<std::int64_t>::max();
    if (d <= -limit) return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(d);
}

}  // namespace

std::string Value::asString() const {
    return std::visit(
        Overload{[](const std::string& s) { return s; }, [](std::int64_t i) { return std::to_string(i); },
                 [](double d) { return formatReal(d); }, [](bool b) { return std::string(b ? "true" : "false"); },
                 [](const auto&) { return std::string(); }},
        v_);
}

std::int64_t Value::asInt64() const {
    return std::visit(Overload{[](const std::string& s) { return std::int64_t(std::strtoll(s.c_str(), nullptr, 10)); },
                               [](std::int64_t i) { return i; }, [](double d) { return realToInt64(d); },
                               [](bool b) { return std::int64_t(b); }, [](const auto&) { return std::int64_t(0); }},
                      v_);
}

int Value::asInt() const {
    std::int64_t i = asInt64();
    if (i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(i);
}

double Value::asDouble() const {
    return std::visit(Overload{[](const std::string& s) { return std::strtod(s.c_str(), nullptr); },
                               [](std::int64_t i) { return double(i); }, [](double d) { return d; },
                               [](bool b) { return b ? 1.0 : 0.0; }, [](const auto&) { return 0.0; }},
                      v_);
}

bool Value::asBool() const {
    if (const auto* s = std::get_if<std::string>(&v_)) return *s == "true" || *s == "yes" || asDouble() != 0;
    return asDouble() != 0;
}

const ValueVector& Value::asVector() const {
    static const ValueVector empty;
    const auto* v = std::get_if<ValueVector>(&v_);
    return v ? *v : empty;
}

const ValueMap& Value::asMap() const {
    static const ValueMap empty;
    const auto* m = std::get_if<ValueMap>(&v_);
    return m ? *m : empty;
}

}  // namespace engine
