/*
 * Checks how a Value reads back as text, integer, real and boolean, how maps and arrays nest
 * inside it, and what it gives when asked for a kind it does not hold. The conversions run from a
 * table of expected readings, while the other tests build small values and look into them
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/services/Value.h"

namespace engine {
namespace {

struct Conversion {
    Value value;
    std::string text;
    int64_t integer;
    double real;
    bool boolean;
};

TEST(Value, ConvertsBetweenKinds) {
    // Text reads as its leading number, so "42 coins" gives 42 and "yes" gives 0. The boolean does
    // not follow the number: "yes" is true although its integer is 0. The real 2.5 loses its
    // fraction as an integer.
    const std::vector<Conversion> cases = {
        {Value(), "", 0, 0.0, false},
        {Value(true), "true", 1, 1.0, true},
        {Value(false), "false", 0, 0.0, false},
        {Value(350), "350", 350, 350.0, true},
        {Value(int64_t{-7}), "-7", -7, -7.0, true},
        {Value(2.5), "2.5", 2, 2.5, true},
        {Value("42 coins"), "42 coins", 42, 42.0, true},
        {Value("0"), "0", 0, 0.0, false},
        {Value("yes"), "yes", 0, 0.0, true},
        {Value("\xE7\xA1\xAE\xE5\xAE\x9A"), "\xE7\xA1\xAE\xE5\xAE\x9A", 0, 0.0, false},
        {Value(ValueVector{1, 2}), "", 0, 0.0, false},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.asString(), c.text);
        EXPECT_EQ(c.value.asInt(), c.integer);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.real);
        EXPECT_EQ(c.value.asBool(), c.boolean);
    }
}

TEST(Value, DictionariesAndArraysNest) {
    Value root(ValueMap{{"itemInfo", ValueMap{{"2", 4}}}, {"list", ValueVector{"a", 1.5}}});
    EXPECT_EQ(root.type(), Value::Type::Map);
    // Stops the test on null, because the next check follows the pointer.
    ASSERT_NE(root.find("itemInfo"), nullptr);
    EXPECT_EQ(root.find("itemInfo")->find("2")->asInt(), 4);
    EXPECT_EQ(root.find("list")->asVector().size(), 2u);
    EXPECT_EQ(root.find("list")->asVector()[0], Value("a"));
    EXPECT_EQ(root.find("missing"), nullptr);
}

TEST(Value, HeldStringPointsIntoTheValue) {
    ValueMap table{{"okBtn", "OK"}, {"count", 3}};
    const std::string* text = table["okBtn"].heldString();
    ASSERT_NE(text, nullptr);
    // The same address twice means the pointer leads to the string inside the element, not to a
    // fresh copy.
    EXPECT_EQ(text, table["okBtn"].heldString());
    EXPECT_EQ(*text, "OK");
    EXPECT_EQ(table["count"].heldString(), nullptr);
}

TEST(Value, WrongKindGivesEmptyContainers) {
    Value text("text");
    EXPECT_TRUE(text.asMap().empty());
    EXPECT_TRUE(text.asVector().empty());
    EXPECT_EQ(text.find("key"), nullptr);
    const Value nothing;
    EXPECT_TRUE(nothing.isNull());
    // Equality looks at the kind as well, even though each of these converts to the other.
    EXPECT_NE(Value(1), Value("1"));
}

}  // namespace
}  // namespace engine
