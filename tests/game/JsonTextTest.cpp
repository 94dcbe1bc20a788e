/*
 * Checks how text and JSON values turn into integers, when JSON text is refused, and how unlock
 * flags and skill values are written out. The number readers take the leading integer and ignore
 * what follows. The narrow reader holds the result within 32 bits, while the wide one keeps larger
 * values so that a caller can notice them.
 */
#include "storage/JsonText.h"

#include <gtest/gtest.h>

#include <climits>

#include "storage/SaveForms.h"

namespace {

// Reading skips leading blanks, takes a sign and stops at the first character that is not a digit.
// The sign must touch the digits, so "- 5" gives 0.
TEST(JsonText, DecimalTextReadsTheLeadingInteger) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},
        {" 42", 42},
        {"-7x", -7},
        {"+3", 3},
        {"", 0},
        {"abc", 0},
        {"12a", 12},
        {"3.9", 3},
        {"2147483647", INT_MAX},
        {"99999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999", INT_MIN},
        {"- 5", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(decimalFromText(c.text), c.value) << c.text;
}

TEST(JsonText, WideDecimalsShowWhereANumberLeftThe32BitRange) {
    const struct {
        const char* text;
        long long value;
    } cases[] = {
        {"99999999999", 99999999999LL},
        {"-5000000000", -5000000000LL},
        {"2147483648", 2147483648LL},
        {"12a", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(wideDecimalFromText(c.text), c.value) << c.text;
    // 400 digits do not fit a long long either, so the check asks for a value beyond INT_MAX and
    // not for an exact one.
    EXPECT_GT(wideDecimalFromText(std::string(400, '9')), INT_MAX) << "very long, still beyond";
    EXPECT_EQ(wideDecimalFromJson(nlohmann::ordered_json(-5000000000LL)), -5000000000LL);
}

// Scalars without a leading number give 0, but objects and arrays give no value, so a caller can
// tell the two apart.
TEST(JsonText, JsonValuesReadAsTextThenDecimal) {
    const struct {
        const char* json;
        std::optional<int> value;
    } cases[] = {
        {"5", 5},
        {R"("5")", 5},
        {"-12", -12},
        {"7.8", 7},
        {"true", 0},
        {"null", 0},
        {R"("x1")", 0},
        {"18446744073709551615", INT_MAX},
        {"{}", std::nullopt},
        {"[1]", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decimalFromJson(nlohmann::ordered_json::parse(c.json)), c.value) << c.json;
    }
}

// The test fixes no exact limit: 60 levels must pass and 100000 must fail. nested(2) is "[[]]".
TEST(JsonText, TextsNestedDeeperThanTheReadersWalkAreRefused) {
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    EXPECT_TRUE(parseJsonText(nested(60)).has_value());
    EXPECT_FALSE(parseJsonText(nested(100000)).has_value());
    EXPECT_FALSE(parseJsonText("{\"a\":").has_value());
    EXPECT_FALSE(parseJsonText("").has_value());
}

TEST(SaveForms, UnlockTextsRoundTrip) {
    const std::vector<int> flags = {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(unlockRoleText(flags), "1,0,0,1,0,0,0,0,0,0,0,0,0,0,1");
    EXPECT_EQ(unlockFlagsFromText(unlockRoleText(flags)), flags);
    // The keys count from 1, so the value at index 0 is stored under "1".
    EXPECT_EQ(skillInfoJson({0, 6, 2}).dump(), R"({"1":0,"2":6,"3":2})");
}

}  // namespace
