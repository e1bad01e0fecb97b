#pragma once
// A loosely typed value, as property lists hold them: text, whole number, real, truth value, list or
// dictionary, or none (a missing entry). Reading one as another kind converts where that is meaningful and
// gives 0, "" or an empty container where it is not.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { none, string, integer, real, boolean, vector, map };

    Value() = default;
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(int i) : v_(std::int64_t(i)) {}
    Value(std::int64_t i) : v_(i) {}
    Value(double d) : v_(d) {}
    Value(bool b) : v_(b) {}
    Value(ValueVector v) : v_(std::move(v)) {}
    Value(ValueMap m) : v_(std::move(m)) {}

    Type type() const { return Type(v_.index()); }
    bool isNone() const { return type() == Type::none; }

    // Text as it is; numbers in decimal; truth values as "true" or "false"; "" for the rest.
    std::string asString() const;
    // Numbers (a real is truncated, and clamped to int's range), truth values as 0 or 1, text that starts
    // with a number; 0 for the rest.
    int asInt() const;
    std::int64_t asInt64() const;
    double asDouble() const;
    float asFloat() const { return float(asDouble()); }
    // Non-zero numbers, and the texts "true", "yes" and non-zero numbers, are true.
    bool asBool() const;
    // The container itself, or an empty one for any other kind.
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, std::string, std::int64_t, double, bool, ValueVector, ValueMap> v_;
};

}  // namespace engine
