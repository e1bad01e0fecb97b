#pragma once
// A loosely typed value, as property lists hold them: text, whole number, real, truth value, list or
// dictionary, or none (a missing entry). It is read as text or as a dictionary.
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
    // NOLINTBEGIN(google-explicit-constructor): a value is written as what it holds, as in a property list.
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(int i) : v_(std::int64_t(i)) {}
    Value(std::int64_t i) : v_(i) {}
    Value(double d) : v_(d) {}
    Value(bool b) : v_(b) {}
    Value(ValueVector v) : v_(std::move(v)) {}
    Value(ValueMap m) : v_(std::move(m)) {}
    // NOLINTEND(google-explicit-constructor)

    Type type() const { return Type(v_.index()); }
    bool isNone() const { return type() == Type::none; }

    // Text as it is; numbers in decimal; truth values as "true" or "false"; "" for the rest.
    std::string asString() const;
    // The dictionary itself, or an empty one for any other kind.
    const ValueMap& asMap() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, std::string, std::int64_t, double, bool, ValueVector, ValueMap> v_;
};

}  // namespace engine
