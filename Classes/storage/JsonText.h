#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Reading the JSON texts of the save and of the server's answers.

// The decimal integer at the start of a text (leading blanks and a sign allowed, anything after
// the digits ignored, 0 when there are none), clamped to the 32-bit range.
int decimalFromText(std::string_view text);
// The same number before the clamp: one beyond the 32-bit range comes out beyond it (though not
// exactly), so that a reader can tell a value that was out of range.
long long wideDecimalFromText(std::string_view text);

// A JSON value read as text and converted as a decimal integer: numbers and numeric strings
// alike ("5" and 5 give 5); booleans and null give 0; objects and arrays have no such value.
std::optional<int> decimalFromJson(const nlohmann::ordered_json& value);
// The same number before the clamp, as `wideDecimalFromText`.
std::optional<long long> wideDecimalFromJson(const nlohmann::ordered_json& value);

// Parses a JSON text without throwing. Texts that do not parse, and texts nested deeper than the
// readers walk (which would exhaust the stack of a recursive walk), give no tree.
std::optional<nlohmann::ordered_json> parseJsonText(std::string_view text);
