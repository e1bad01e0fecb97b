#pragma once
// Values of picture parameters and template expressions: numbers, colours and texts.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace assets {

struct Colour {
    double r = 0, g = 0, b = 0;  // 0 to 255
    std::string hex() const;
    static std::optional<Colour> parse(const std::string& hex);  // "#rrggbb"
};

struct Value {
    enum class Kind { number, colour, text } kind = Kind::number;
    double number = 0;
    Colour colour;
    std::string text;
    static Value of(double n) { return {Kind::number, n, {}, {}}; }
    static Value of(Colour c) { return {Kind::colour, 0, c, {}}; }
    static Value of(std::string t) { return {Kind::text, 0, {}, std::move(t)}; }
    std::string format() const;  // as written into SVG
    bool truthy() const;
};

// Looks a name up: template variables first, then the palette. nullopt when unknown.
using Lookup = std::function<std::optional<Value>(const std::string&)>;

// Evaluates an expression such as "H*0.4 + 2", "dark(colour, 0.25)" or "noise(i, 3)*W".
// Functions: dark(c,f) light(c,f) mix(a,b,f) sin(deg) cos(deg) min max abs floor, noise(a,b) in [0,1),
// eq(a,b) 1 when equal else 0.
// Throws std::runtime_error with a message on a bad expression.
Value evaluate(const std::string& expression, const Lookup& lookup);

}  // namespace assets
