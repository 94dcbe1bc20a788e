/*
 * Converts a Value to whatever kind the caller asks for. The conversions switch on type(), which
 * is the index of the variant's alternative, so the enum and the variant must keep the same order
 * or std::get would throw. A kind with no sensible reading gives empty text, zero or an empty
 * container instead of an error.
 */
#include "engine/services/Value.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

std::string Value::asString() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        case Type::Integer:
            return std::to_string(std::get<int64_t>(data_));
        case Type::Real: {
            char text[32];
            // Seventeen significant digits let a finite double be read back exactly, so 0.1
            // becomes 0.10000000000000001. The longest results, such as -1.7976931348623157e+308
            // with 24 characters, fit the buffer.
            std::snprintf(text, sizeof text, "%.17g", std::get<double>(data_));
            return text;
        }
        case Type::String:
            return std::get<std::string>(data_);
        default:
            return {};
    }
}

int64_t Value::asInt() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::Integer:
            return std::get<int64_t>(data_);
        case Type::Real:
            // Cuts toward zero, so -2.7 gives -2. The number must fit 64 bits, as C++ leaves the
            // conversion undefined otherwise.
            return static_cast<int64_t>(std::get<double>(data_));
        case Type::String:
            // Text after the digits is ignored: "12px" gives 12 and "px" gives 0.
            return std::strtoll(std::get<std::string>(data_).c_str(), nullptr, 10);
        default:
            return 0;
    }
}

double Value::asDouble() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::Integer:
            return static_cast<double>(std::get<int64_t>(data_));
        case Type::Real:
            return std::get<double>(data_);
        case Type::String:
            return std::strtod(std::get<std::string>(data_).c_str(), nullptr);
        default:
            return 0.0;
    }
}

bool Value::asBool() const {
    if (type() != Type::String) return asDouble() != 0.0;
    const std::string& text = std::get<std::string>(data_);
    // Case matters for the words: "True" is no number either and so is false, while "0.5" is true.
    return text == "true" || text == "yes" || std::strtod(text.c_str(), nullptr) != 0.0;
}

const ValueVector& Value::asVector() const {
    // Static, so the reference returned for another kind stays valid after the call.
    static const ValueVector empty;
    const auto* vector = std::get_if<ValueVector>(&data_);
    return vector ? *vector : empty;
}

const ValueMap& Value::asMap() const {
    static const ValueMap empty;
    const auto* map = std::get_if<ValueMap>(&data_);
    return map ? *map : empty;
}

const Value* Value::find(const std::string& key) const {
    const auto* map = std::get_if<ValueMap>(&data_);
    if (!map) return nullptr;
    auto entry = map->find(key);
    return entry == map->end() ? nullptr : &entry->second;
}

}  // namespace engine
