/*
 * Checks how text is split at a separator and how level text becomes one map of point lines per
 * level. The tests load into the shared LevelData, and a load replaces the maps of the one before.
 * Chapters and points are numbered from 1, and a number outside the range gives a null pointer.
 */
#include "level/LevelData.h"

#include <gtest/gtest.h>

#include "ReadersFixture.h"

using Lines = std::vector<std::string>;

class LevelDataTest : public ReadersTest {
protected:
    // Every point line of a chapter's map, in order.
    Lines pointsOf(int chapter) const {
        Lines points;
        const LevelMapData* map = levels->getLevelData(chapter);
        // A chapter that does not exist gives the same empty list as a map without points, so the
        // tests check getLevelNum() or getLevelData() as well.
        if (!map) return points;
        for (int i = 1; i <= map->count(); ++i) points.push_back(*map->getOneMapPoints(i));
        return points;
    }
    LevelData* levels = LevelData::getInstance();
};

// Two separators in a row, or one at either end, produce an empty piece, so n separators give n +
// 1 pieces. An empty separator leaves the text whole.
TEST(SplitString, KeepsEmptyPieces) {
    struct Case {
        std::string text, separator;
        Lines expected;
    };
    const Case cases[] = {
        {"1 2 3", " ", {"1", "2", "3"}},
        {"1  2", " ", {"1", "", "2"}},
        {" 1 ", " ", {"", "1", ""}},
        {"", " ", {""}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a--b-c", "--", {"a", "b-c"}},
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) {
        // The entry already in the list shows that splitString() appends and does not clear its
        // output.
        Lines out{"kept"};
        LevelData::splitString(c.text, c.separator, out);
        Lines expected{"kept"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(out, expected) << '"' << c.text << "\" at \"" << c.separator << '"';
    }
}

TEST_F(LevelDataTest, MakesOneMapPerLevelLine) {
    levels->loadFile("level.txt");
    EXPECT_EQ(levels->getLevelNum(), 2) << "the map after End is never read";
    EXPECT_EQ(pointsOf(1), (Lines{"100 200 0", "150.5 220.25 1"}));
    EXPECT_EQ(pointsOf(2), (Lines{"10 20 3"})) << "the -1 separator is not a point";
    EXPECT_EQ(levels->getLevelData(3), nullptr);
    EXPECT_EQ(levels->getLevelData(0), nullptr);
}

// The first token ends at a space, so "level one" starts a map but "level\r" does not. With CRLF
// line ends no map is ever started, and the point line is dropped like others that come before a
// level. A leading space makes the first token empty, which is why " -1" is kept as a point.
TEST_F(LevelDataTest, ClassifiesLinesByTheirFirstToken) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<Lines> maps;
    };
    const Case cases[] = {
        {"lines before the first level are ignored", "1 2 0\n-1\nlevel\n3 4 1\n", {{"3 4 1"}}},
        {"only the first token counts", "level one\n5 6 0\nlevel 2 x\n", {{"5 6 0"}, {}}},
        {"-1 lines only separate", "level\n-1\n-1 1 1\nlevel\n7 8 2\n", {{}, {"7 8 2"}}},
        {"blank and odd lines are points", "level\n\nlevels 1\n -1\n", {{"", "levels 1", " -1"}}},
        {"a leading space hides the keyword", " level\nlevel\n", {{}}},
        {"a carriage return is part of the token", "level\r\n1 1 1\r\n", {}},
    };
    for (const Case& c : cases) {
        levels->loadText(c.text);
        ASSERT_EQ(levels->getLevelNum(), static_cast<int>(c.maps.size())) << c.name;
        for (std::size_t i = 0; i < c.maps.size(); ++i) {
            EXPECT_EQ(pointsOf(static_cast<int>(i) + 1), c.maps[i]) << c.name;
        }
    }
}

TEST_F(LevelDataTest, AMissingFileLeavesOneEmptyLineAndNoMaps) {
    // A good load first shows that the maps are emptied by the failed load and were not simply
    // absent.
    levels->loadFile("level.txt");
    levels->loadFile("no/such/level.txt");
    // This is the result of splitting an empty text, which gives one empty piece.
    EXPECT_EQ(levels->getLines(), Lines{""});
    EXPECT_EQ(levels->getLevelNum(), 0);
    EXPECT_EQ(levels->getLevelData(1), nullptr);
}

TEST_F(LevelDataTest, AnEmptyMapHasNoPoints) {
    LevelMapData* map = LevelMapData::create();
    EXPECT_EQ(map->count(), 0);
    EXPECT_EQ(map->getOneMapPoints(1), nullptr);
    map->addMapPoints("1 2 3");
    EXPECT_EQ(*map->getOneMapPoints(1), "1 2 3");
    EXPECT_EQ(map->getOneMapPoints(2), nullptr);
    EXPECT_EQ(map->getOneMapPoints(0), nullptr);
}

TEST_F(LevelDataTest, BuildingAnotherLevelDataLogs) {
    LevelData other;
    EXPECT_TRUE(engine::Log::contains("use getInstance()"));
}
