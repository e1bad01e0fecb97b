/*
 * Gives a Value's content as text or as a dictionary, with an empty result for kinds that do not
 * fit.
 */
#include "engine/platform/value.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// Whole reals below 1e15 print without a fraction, so 3.0 gives "3"; others get 17 digits, enough
// to read the same double back.
std::string formatReal(double d) {
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) return std::to_string(std::int64_t(d));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", d);
    return buffer;
}

}  // namespace

std::string Value::asString() const {
    return std::visit(
        Overload{[](const std::string& s) { return s; }, [](std::int64_t i) { return std::to_string(i); },
                 [](double d) { return formatReal(d); }, [](bool b) { return std::string(b ? "true" : "false"); },
                 [](const auto&) { return std::string(); }},
        v_);
}

const ValueMap& Value::asMap() const {
    // Static, so the returned reference outlives the call.
    static const ValueMap empty;
    const auto* m = std::get_if<ValueMap>(&v_);
    return m ? *m : empty;
}

}  // namespace engine
