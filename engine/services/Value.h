#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
// An ordered list of values.
using ValueVector = std::vector<Value>;
// Values by string key, in key order.
using ValueMap = std::map<std::string, Value>;

// A plain data value of the object model: nothing, a boolean, an integer, a real number, a
// string, an array or a dictionary. Property lists are read into it.
class Value {
public:
    // The kinds of value, in the order of the alternatives held.
    enum class Type { Null, Bool, Integer, Real, String, Vector, Map };

    // A null value.
    Value() = default;
    // Values of each kind, converted implicitly so that tables can be written as literals.
    Value(bool value) : data_(value) {}
    Value(int value) : data_(static_cast<int64_t>(value)) {}
    Value(int64_t value) : data_(value) {}
    Value(double value) : data_(value) {}
    Value(const char* value) : data_(std::string(value)) {}
    Value(std::string value) : data_(std::move(value)) {}
    Value(ValueVector value) : data_(std::move(value)) {}
    Value(ValueMap value) : data_(std::move(value)) {}

    // Which kind of value this is.
    [[nodiscard]] Type type() const { return static_cast<Type>(data_.index()); }
    // Whether this holds nothing (a failed read, for instance).
    [[nodiscard]] bool isNull() const { return type() == Type::Null; }

    // The value as text: numbers in decimal, booleans as "true"/"false", empty otherwise.
    [[nodiscard]] std::string asString() const;
    // The string held, or nullptr when this is no string; valid while this value is unchanged,
    // so a table held for the whole run can hand out its texts without copying.
    [[nodiscard]] const std::string* heldString() const { return std::get_if<std::string>(&data_); }
    // The value as an integer: reals truncated, text read as a leading decimal, 0 otherwise.
    [[nodiscard]] int64_t asInt() const;
    // The value as a real number: text read as a leading number, 0 otherwise.
    [[nodiscard]] double asDouble() const;
    // The value as a boolean: non-zero numbers, "true" and "yes" are true.
    [[nodiscard]] bool asBool() const;
    // The array held, or an empty one when this is not an array.
    [[nodiscard]] const ValueVector& asVector() const;
    // The dictionary held, or an empty one when this is not a dictionary.
    [[nodiscard]] const ValueMap& asMap() const;

    // The entry under `key` of a dictionary; nullptr when absent or when this is no dictionary.
    [[nodiscard]] const Value* find(const std::string& key) const;

    // Same kind and same contents.
    bool operator==(const Value& other) const = default;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, ValueVector, ValueMap> data_;
};

}  // namespace engine
