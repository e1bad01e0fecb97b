/*
 * Turns an expression string into a Value, and Values back into text. evaluate() builds a Parser
 * that reads the string once, computing as it goes: sum() calls product(), which calls unary(),
 * which calls primary(), so each deeper level binds tighter, and primary() goes back to sum() for
 * brackets and arguments. They share one position, i_, which only moves forward. Names are
 * resolved through the caller's Lookup, and errors the parser finds leave through fail(), which
 * quotes the whole expression.
 */
#include "art/value.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace assets {

// Channels may lie outside 0 to 255 after mixing, so each is clamped first. That also keeps it to
// two digits, which the 8 bytes of text rely on: #, six digits and the terminator. 127.5 rounds to
// 128, written 80.
std::string Colour::hex() const {
    auto c = [](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c(r), c(g), c(b));
    return text;
}

std::optional<Colour> Colour::parse(const std::string& hex) {
    if (hex.size() != 7 || hex[0] != '#') return std::nullopt;
    // std::stoi alone would take a sign or a leading space, reading "+f" as 15, so the digits are
    // checked first. Capitals pass.
    for (size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(hex[i]))) return std::nullopt;
    auto part = [&](size_t i) { return double(std::stoi(hex.substr(i, 2), nullptr, 16)); };
    return Colour{part(1), part(3), part(5)};
}

std::string Value::format() const {
    if (kind == Kind::colour) return colour.hex();
    if (kind == Kind::text) return text;
    char buffer[40];
    // Three decimals, then the trailing zeros go: 2.500 becomes 2.5, and 100.000 becomes 100
    // because the point stops the loop before the whole digits. -0.0001 prints as -0.000, is cut
    // to -0 and comes out as 0.
    std::snprintf(buffer, sizeof buffer, "%.3f", number);
    std::string s = buffer;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

bool Value::truthy() const {
    // A text counts by being non-empty, so the text "0" is true; a colour is always true.
    return kind == Kind::number ? number != 0 : kind == Kind::text ? !text.empty() : true;
}

namespace {

Colour mixed(const Colour& a, const Colour& b, double f) {
    // f is not limited: 0 gives a, 1 gives b, and values beyond them overshoot until hex() clamps
    // the result.
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

// A repeatable number in [0, 1) from two numbers, for scattering clouds, flowers and sparks.
double noise(double a, double b) {
    // Inputs are rounded to thousandths first, so 0.1 + 0.2 and 0.3 give the same number.
    std::uint64_t x = std::uint64_t(std::llround(a * 1000)) * 0x9E3779B97F4A7C15ull ^
                      std::uint64_t(std::llround(b * 1000)) * 0xC2B2AE3D27D4EB4Full;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    // Keeps the top 53 bits, as many as a double holds exactly, so the quotient stays below 1.
    return double(x >> 11) / double(1ull << 53);
}

class Parser {
public:
    Parser(const std::string& text, const Lookup& lookup) : s_(text), lookup_(lookup) {}

    Value parse() {
        Value v = sum();
        skip();
        if (i_ != s_.size()) fail("unexpected '" + s_.substr(i_) + "'");
        return v;
    }

private:
    // Being noreturn lets primary() and call() end in fail() without a return value.
    [[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why + " in '" + s_ + "'"); }
    void skip() {
        while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    }
    // Skips spaces even when c is not there, so callers can try one character after another.
    bool eat(char c) {
        skip();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    double num(const Value& v) {
        if (v.kind != Value::Kind::number) fail("a number is needed");
        return v.number;
    }
    Colour col(const Value& v) {
        if (v.kind != Value::Kind::colour) fail("a colour is needed");
        return v.colour;
    }

    // Operators of one level apply left to right: 10-4-3 is 3. Types are checked only when an
    // operator is applied, so a lone colour or text passes through unchanged.
    Value sum() {
        Value v = product();
        while (true) {
            if (eat('+'))
                v = Value::of(num(v) + num(product()));
            else if (eat('-'))
                v = Value::of(num(v) - num(product()));
            else
                return v;
        }
    }
    Value product() {
        Value v = unary();
        while (true) {
            if (eat('*')) {
                v = Value::of(num(v) * num(unary()));
            } else if (eat('/')) {
                double d = num(unary());
                if (d == 0) fail("division by zero");
                v = Value::of(num(v) / d);
            } else if (eat('%')) {
                double d = num(unary());
                if (d == 0) fail("division by zero");
                // fmod keeps the sign of the left side: -7 % 3 is -1.
                v = Value::of(std::fmod(num(v), d));
            } else {
                return v;
            }
        }
    }
    Value unary() {
        if (eat('-')) return Value::of(-num(unary()));
        return primary();
    }
    Value primary() {
        skip();
        if (i_ >= s_.size()) fail("an expression ends early");
        char c = s_[i_];
        if (eat('(')) {
            Value v = sum();
            if (!eat(')')) fail("')' is missing");
            return v;
        }
        if (c == '#') {
            // Near the end substr gives fewer than 7 characters, which Colour::parse refuses, so
            // the step of 7 below stays inside the string.
            std::string hex = s_.substr(i_, 7);
            auto colour = Colour::parse(hex);
            if (!colour) fail("'" + hex + "' is not a colour");
            i_ += 7;
            return Value::of(*colour);
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            size_t used = 0;
            double n = 0;
            try {
                // stod also reads exponents, so 2e3 is 2000; used says how far it got. A number
                // too large for a double throws and is reported as bad.
                n = std::stod(s_.substr(i_), &used);
            } catch (const std::exception&) {
                fail("a bad number");
            }
            i_ += used;
            return Value::of(n);
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t start = i_;
            while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_')) ++i_;
            std::string name = s_.substr(start, i_ - start);
            // A bracket after the name, even after spaces, makes it a function, and lookup_ is not
            // asked.
            if (eat('(')) return call(name);
            auto v = lookup_(name);
            if (!v) fail("unknown name '" + name + "'");
            return *v;
        }
        fail("unexpected '" + std::string(1, c) + "'");
    }
    Value call(const std::string& name) {
        std::vector<Value> args;
        if (!eat(')')) {
            // An argument must follow each comma, so min(1,) fails at the closing bracket.
            do args.push_back(sum());
            while (eat(','));
            if (!eat(')')) fail("')' is missing after the arguments of " + name);
        }
        // Must run before args is indexed; the comma operator in the returns below keeps that
        // order.
        auto want = [&](size_t n) {
            if (args.size() != n) fail(name + " takes " + std::to_string(n) + " arguments");
        };
        const double degree = M_PI / 180;
        // dark(#ff8000, 0.25) gives 191.25, 96 and 0, which hex() writes as #bf6000.
        if (name == "dark") return want(2), Value::of(mixed(col(args[0]), {0, 0, 0}, num(args[1])));
        if (name == "light") return want(2), Value::of(mixed(col(args[0]), {255, 255, 255}, num(args[1])));
        if (name == "mix") return want(3), Value::of(mixed(col(args[0]), col(args[1]), num(args[2])));
        if (name == "sin") return want(1), Value::of(std::sin(num(args[0]) * degree));
        if (name == "cos") return want(1), Value::of(std::cos(num(args[0]) * degree));
        if (name == "min") return want(2), Value::of(std::min(num(args[0]), num(args[1])));
        if (name == "max") return want(2), Value::of(std::max(num(args[0]), num(args[1])));
        if (name == "abs") return want(1), Value::of(std::abs(num(args[0])));
        if (name == "floor") return want(1), Value::of(std::floor(num(args[0])));
        if (name == "noise") return want(2), Value::of(noise(num(args[0]), num(args[1])));
        if (name == "eq") return want(2), Value::of(std::abs(num(args[0]) - num(args[1])) < 1e-9 ? 1.0 : 0.0);
        fail("unknown function '" + name + "'");
    }

    // Both are references, so the expression and the lookup must outlive the Parser; evaluate()
    // uses it up within one statement.
    const std::string& s_;
    const Lookup& lookup_;
    size_t i_ = 0;
};

}  // namespace

Value evaluate(const std::string& expression, const Lookup& lookup) {
    return Parser(expression, lookup).parse();
}

}  // namespace assets
