/*
 * Checks the numbers StageConfig hands to a level: how many targets it has, how many pictures each
 * target asks for and which picture the boss uses. Chapter and level select table entries, while
 * the game mode decides whether the table, the player's saved position, the progress or a fixed
 * value applies. Random picks are made predictable by setting the next random value, so that whole
 * ranges can be compared. The mode and boss flag live in a singleton shared by the tests.
 */
#include "level/StageConfig.h"

#include <gtest/gtest.h>

#include "NextRandom.h"
#include "engine/core/Log.h"
#include "player/UserData.h"

class StageConfigTest : public ::testing::Test {
protected:
    // Runs even when an assertion stopped the test early, so a mode or boss flag set by one test
    // cannot change the results of the next.
    void TearDown() override {
        stage->gameMode = ModeNormal;
        stage->setIsBoss(false);
    }
    StageConfig* stage = StageConfig::getInstance();
};

TEST_F(StageConfigTest, StartsAsANormalLevelWithoutBoss) {
    EXPECT_EQ(stage->gameMode, ModeNormal);
    EXPECT_FALSE(stage->getIsBoss());
    stage->setIsBoss(true);
    EXPECT_TRUE(StageConfig::getInstance()->getIsBoss());
}

// Targets rise in steps within a chapter: chapter 1 gives 2 at level 3 and 3 at level 6. A level
// beyond the last step keeps the last value, so level 99 gives the same 5 as level 27.
TEST_F(StageConfigTest, TargetsPerLevelComeFromTheStageTable) {
    struct Case {
        int chapter, level, expected;
    };
    const Case cases[] = {
        {1, 0, 2},  {1, 2, 2},   {1, 3, 2},    {1, 6, 3},   {1, 26, 5}, {1, 27, 5},
        {1, 99, 5}, {5, 21, 10}, {6, 27, 16},  {7, 27, 18}, {8, 3, 10}, {8, 6, 10},
        {4, 12, 7}, {9, 14, 13}, {10, 30, 19}, {3, 15, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stage->computeLevelStage(c.chapter, c.level), c.expected)
            << "chapter " << c.chapter << " level " << c.level;
    }
}

TEST_F(StageConfigTest, VersusAlwaysAsksForNineTargets) {
    stage->gameMode = ModeVersus;
    for (int chapter : {1, 4, 7}) EXPECT_EQ(stage->computeLevelStage(chapter, 13), 9);
    stage->gameMode = ModeEndless;
    // The mode is what overrides the table, not a lasting change: in endless mode chapter 1, level
    // 0 is back to its table value of 2.
    EXPECT_EQ(stage->computeLevelStage(1, 0), 2);
}

TEST_F(StageConfigTest, PicturesPerTargetComeFromTheRangeTable) {
    struct Case {
        int chapter, level, lowest, highest;
    };
    const Case cases[] = {{1, 0, 1, 2},  {1, 29, 3, 5},  {2, 12, 2, 3}, {7, 27, 6, 9},
                          {10, 6, 5, 8}, {10, 27, 7, 9}, {6, 24, 4, 8}, {4, 21, 3, 6}};
    for (const Case& c : cases) {
        const StageConfig::ObjNumRange range = StageConfig::objNumRangeOf(c.chapter, c.level);
        EXPECT_EQ(range.lowest, c.lowest) << c.chapter << "/" << c.level;
        EXPECT_EQ(range.highest, c.highest) << c.chapter << "/" << c.level;
    }
}

// The lowest and highest values getStageObjNum can give: the draws r = 0 and r = span - 1.
StageConfig::ObjNumRange drawnRange(const StageConfig* stage, int progress) {
    setNextRandomValue(0);
    const int lowest = stage->getStageObjNum(100, progress);
    int highest = lowest;
    for (long r = 1; r < 40; ++r) {
        setNextRandomValue(r);
        const int value = stage->getStageObjNum(100, progress);
        if (value == lowest) break;
        highest = value;
    }
    return {lowest, highest};
}

TEST_F(StageConfigTest, EndlessAndRankedPicturesPerTargetGrowWithProgress) {
    struct Case {
        int progress, lowest, highest;
    };
    // Both ends grow with progress until the range settles at 9 to 15, which progress 52 and 500
    // share.
    const Case cases[] = {{0, 1, 2},   {1, 1, 3},   {7, 3, 4},   {40, 9, 12}, {41, 9, 13},
                          {42, 9, 13}, {52, 9, 15}, {53, 9, 15}, {500, 9, 15}};
    for (GameMode mode : {ModeEndless, ModeRanked}) {
        stage->gameMode = mode;
        for (const Case& c : cases) {
            const StageConfig::ObjNumRange range = drawnRange(stage, c.progress);
            EXPECT_EQ(range.lowest, c.lowest) << "mode " << mode << " progress " << c.progress;
            EXPECT_EQ(range.highest, c.highest) << "mode " << mode << " progress " << c.progress;
        }
    }
}

TEST_F(StageConfigTest, CampaignPicturesPerTargetFollowThePlayersLevel) {
    UserData* player = UserData::getInstance();
    // UserData is shared with other tests, so the player's position is remembered here and put
    // back at the end. The checks between are EXPECTs, which do not leave the test early.
    const int chapter = player->getBigLevel(), level = player->getSmallLevel();
    player->setBigLevel(7);
    player->setSmallLevel(28);
    for (GameMode mode : {ModeNormal, ModeCoinBonus}) {
        stage->gameMode = mode;
        // Progress 60 would give 9 to 15 in endless mode. Getting 6 to 9 shows that these two
        // modes go by chapter and level and ignore it.
        const StageConfig::ObjNumRange range = drawnRange(stage, 60);
        EXPECT_EQ(range.lowest, 6) << mode;
        EXPECT_EQ(range.highest, 9) << mode;
    }
    player->setBigLevel(chapter);
    player->setSmallLevel(level);
}

TEST_F(StageConfigTest, PicturesPerTargetNeverExceedWhatIsOnTheField) {
    stage->gameMode = ModeEndless;
    // The range at progress 60 starts at 9, so a random value of 6 gives 9 + 6 = 15 before the
    // cap.
    setNextRandomValue(6);
    EXPECT_EQ(stage->getStageObjNum(4, 60), 4) << "draw 15 capped at 4";
    stage->gameMode = ModeVersus;
    // Notes the first number after seeding, then seeds again. If either versus call below drew a
    // number, the final lrand48 would return the second one and differ.
    srand48(9);
    const long next = lrand48();
    srand48(9);
    EXPECT_EQ(stage->getStageObjNum(5, 60), 1);
    EXPECT_EQ(stage->getStageObjNum(0, 60), 0);
    EXPECT_EQ(lrand48(), next) << "versus draws nothing";
}

TEST_F(StageConfigTest, ChaptersOutsideTheTablesStayInsideThem) {
    // Values outside the tables are moved to the nearest entry: chapter 0, level -5 reads as the
    // start of chapter 1, and chapter 11, level 40 gives the same 19 as chapter 10, level 30.
    EXPECT_EQ(stage->computeLevelStage(0, -5), 2);
    EXPECT_EQ(stage->computeLevelStage(11, 40), 19);
}

TEST_F(StageConfigTest, BossPicturesByChapter) {
    const int expected[] = {8, 7, 6, 9, 12, 13, 14, 15};
    for (int chapter = 1; chapter <= 8; ++chapter) {
        EXPECT_EQ(StageConfig::getBossImg(chapter), expected[chapter - 1]) << chapter;
    }
    engine::Log::clear();
    // Chapters without a boss picture return 0 and leave a log line, so callers must be ready for
    // 0.
    EXPECT_EQ(StageConfig::getBossImg(9), 0);
    EXPECT_EQ(StageConfig::getBossImg(0), 0);
    EXPECT_TRUE(engine::Log::contains("no boss picture for chapter 9"));
}
