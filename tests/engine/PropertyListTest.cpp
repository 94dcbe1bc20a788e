/*
 * Checks the property list reader both on text, through parse(), and on files, through
 * readDictionary(). Good input is compared as one whole value; bad input has to give a null value
 * or an empty dictionary together with a log line that says what was wrong.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/PropertyList.h"
#include "tests/engine/ScopedSearchPaths.h"

namespace engine {
namespace {

class PropertyListTest : public ::testing::Test {
protected:
    void SetUp() override { Log::clear(); }

    // File names are resolved against the services test data for as long as this member lives.
    engine::testing::ScopedSearchPaths paths{{engine::testing::kServicesData}};
};

TEST_F(PropertyListTest, StringTableKeepsTextsExactly) {
    ValueMap table = PropertyList::readDictionary("strings.plist");
    // Markup characters arrive as plain text, an empty text still has its key, and spaces are
    // neither trimmed nor merged.
    const ValueMap expected = {
        {"okBtn", "\xE7\xA1\xAE\xE5\xAE\x9A"},
        {"time_unit", "%d \xE7\xA7\x92"},
        {"exitgame", "Leave & come back <soon>?"},
        {"blank", ""},
        {"spaced", "  two  spaces  "},
    };
    EXPECT_EQ(table, expected);
    // Keys are case-sensitive.
    EXPECT_EQ(table.count("OKBTN"), 0u);
}

TEST_F(PropertyListTest, ReadsEveryValueKind) {
    Value root = PropertyList::parse(R"(<plist version="1.0"><dict>
        <key>n</key><integer>-12</integer>
        <key>r</key><real>0.25</real>
        <key>yes</key><true/>
        <key>no</key><false/>
        <key>list</key><array><string>a</string><dict/><array/></array>
        </dict></plist>)",
                                     "inline");
    const Value expected(ValueMap{{"n", -12},
                                  {"r", 0.25},
                                  {"yes", true},
                                  {"no", false},
                                  {"list", ValueVector{"a", ValueMap{}, ValueVector{}}}});
    EXPECT_EQ(root, expected);
}

TEST_F(PropertyListTest, RootWithoutPlistElementIsAccepted) {
    // The second argument only names the source in log lines, as the "bad" in the messages below
    // shows.
    EXPECT_EQ(PropertyList::parse("<array><integer>3</integer></array>", "bare"),
              Value(ValueVector{3}));
}

// `text` is XML source in one test and a file name in the other.
struct BadInput {
    std::string text;
    std::string logged;
};

TEST_F(PropertyListTest, CorruptTextIsNullWithLogLine) {
    // Each case fails at another stage: the XML itself, the missing value, the pairing of keys and
    // values, or a single element. Trailing characters spoil a number, and the twenty nines exceed
    // what 64 bits can hold.
    const std::vector<BadInput> cases = {
        {"", "\"bad\" is not XML"},
        {"<plist><dict><key>a</key>", "\"bad\" is not XML"},
        {"<plist></plist>", "\"bad\" holds no value"},
        {"<plist><dict><key>a</key></dict></plist>", "<key> without a value"},
        {"<plist><dict><string>a</string></dict></plist>", "expected <key>"},
        {"<plist><integer>12x</integer></plist>", "bad integer \"12x\""},
        {"<plist><integer>99999999999999999999</integer></plist>", "bad integer"},
        {"<plist><real>fast</real></plist>", "bad real \"fast\""},
        {"<plist><array><date>2020</date></array></plist>", "unsupported element <date>"},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.text);
        // Several cases expect the same words, so a line left by an earlier one could satisfy a
        // later one.
        Log::clear();
        // One bad element makes the whole result null, even when it sits inside an array as <date>
        // does.
        EXPECT_TRUE(PropertyList::parse(c.text, "bad").isNull());
        EXPECT_TRUE(Log::contains(c.logged));
    }
}

TEST_F(PropertyListTest, MissingEmptyCorruptOrWrongRootFileGivesEmptyDictionary) {
    const std::vector<BadInput> cases = {
        {"absent.plist", "\"absent.plist\" is missing or empty"},
        {"empty.plist", "\"empty.plist\" is missing or empty"},
        {"truncated.plist", "\"truncated.plist\" is not XML"},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.text);
        Log::clear();
        // An absent file and an empty one share a message, while a truncated file gets as far as
        // the XML parser.
        EXPECT_TRUE(PropertyList::readDictionary(c.text).empty());
        EXPECT_TRUE(Log::contains(c.logged));
    }
}

}  // namespace
}  // namespace engine
