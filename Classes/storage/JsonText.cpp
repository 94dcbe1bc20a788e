/*
 * Reads integers out of text and JSON values, and parses JSON text into a tree. JSON strings and
 * numbers both go through `wideDecimalFromText`, a number being dumped to text first, and the int
 * versions clamp the wide result. `parseJsonText` stands apart and yields trees whose values can
 * then be read.
 */
#include "storage/JsonText.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

namespace {

// Deeper documents are refused whole: no saved text or server answer comes near this.
constexpr int kMaxJsonDepth = 64;
// Digits past this many are not added up: such a number is far out of every range anyway.
constexpr long long kWideLimit = 1'000'000'000'000'000;

// Clamps before the cast, which could not hold a larger number: 3000000000 gives 2147483647.
int clampedToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

int decimalFromText(std::string_view text) {
    return clampedToInt(wideDecimalFromText(text));
}

long long wideDecimalFromText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // Takes one sign at most, so "-12abc" gives -12 and "--5" gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Stopping just past the limit keeps the sum far from overflow: twenty nines end after
        // sixteen digits as 9999999999999999, still beyond the int range.
        if (magnitude > kWideLimit) break;
    }
    return negative ? -magnitude : magnitude;
}

std::optional<int> decimalFromJson(const nlohmann::ordered_json& value) {
    const auto wide = wideDecimalFromJson(value);
    if (!wide) return std::nullopt;
    return clampedToInt(*wide);
}

std::optional<long long> wideDecimalFromJson(const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case nlohmann::ordered_json::value_t::string:
            return wideDecimalFromText(value.get_ref<const std::string&>());
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned:
        case nlohmann::ordered_json::value_t::number_float:
            // The number's own text, so 3.5 reads as 3.
            return wideDecimalFromText(value.dump());
        case nlohmann::ordered_json::value_t::object:
        case nlohmann::ordered_json::value_t::array:
            return std::nullopt;
        default:
            return 0;
    }
}

std::optional<nlohmann::ordered_json> parseJsonText(std::string_view text) {
    bool tooDeep = false;
    auto guard = [&tooDeep](int depth, nlohmann::ordered_json::parse_event_t,
                            nlohmann::ordered_json&) {
        if (depth > kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    auto tree = nlohmann::ordered_json::parse(text.begin(), text.end(), guard, false);
    // Returning false from the guard only drops that part of the tree and does not stop the parse,
    // so the root could survive without it; the flag is what refuses the whole text.
    if (tree.is_discarded() || tooDeep) return std::nullopt;
    return tree;
}
