/*
 * Pins down values the player profile derives or keeps: titles, experience needs, level-up
 * rewards, versus heads and scores, and the starting role. The level checks run over tables or
 * ranges and stream the level, so a failure names it. The profile is one shared object, so the
 * versus tests reset their own part before using it, while the role test reads it in child
 * processes that no earlier test has touched.
 */
#include "player/UserData.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Config/Lang.h"
#include "NextRandom.h"
#include "ReadersFixture.h"
#include "storage/HttpHandler.h"

namespace {

// The texts come from the game's string table.
using UserDataTexts = GameContentTest;

// The cases fit blocks of five levels: the adjective follows (level - 1) % 5 and the noun (level -
// 1) / 5. Level 23 gives 2 and 4, level 50 gives 4 and 9, and higher levels keep the title of 50.
TEST_F(UserDataTexts, TitlesJoinAdjectiveAndNounTextsAndStopAtFifty) {
    const struct {
        int level;
        const char* adjective;
        const char* noun;
    } cases[] = {
        {1, "Tiny", "Soldier"},   {5, "Super", "Soldier"},    {6, "Tiny", "Crasher"},
        {7, "Junior", "Crasher"}, {23, "Assistant", "Buggy"}, {46, "Tiny", "Savior"},
        {50, "Super", "Savior"},  {51, "Super", "Savior"},    {500, "Super", "Savior"},
    };
    const Lang* lang = Lang::getInstance();
    for (const auto& c : cases) {
        const std::string adjective = lang->getValueByKey(c.adjective);
        const std::string noun = lang->getValueByKey(c.noun);
        // With empty texts the comparison below could pass without checking a real title.
        ASSERT_FALSE(adjective.empty() || noun.empty()) << c.adjective << c.noun;
        EXPECT_EQ(UserData::getInstance()->getLevelString(c.level), adjective + noun) << c.level;
    }
}

// The whole-number value is 20 * level * (level + 10), and single precision lands one short at
// some levels: 31 needs exactly 25420, but 32 needs 26879 rather than 26880.
TEST(UserData, ExperienceNeedFollowsTheSinglePrecisionCurve) {
    const struct {
        int level;
        int need;
    } cases[] = {
        {1, 220},    {2, 480},     {3, 780},      {5, 1500},     {10, 4000},
        {20, 12000}, {30, 24000},  {31, 25420},   {32, 26879},   {50, 60000},
        {52, 64479}, {74, 124319}, {104, 237119}, {109, 259419}, {153, 498779},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserData::getInstance()->getNeedExp(c.level), c.need) << c.level;
}

TEST(UserData, ExperienceNeedMatchesTheWholeNumberFormulaElsewhere) {
    int differing = 0;
    for (int level = 1; level <= 200; ++level) {
        const int exact = 20 * level * (level + 10);
        const int need = UserData::getInstance()->getNeedExp(level);
        EXPECT_TRUE(need == exact || need == exact - 1) << level;
        differing += need != exact;
    }
    // The table in the test above already holds six such levels: 32, 52, 74, 104, 109 and 153.
    EXPECT_GE(differing, 6);
}

// Coins follow 100 + 50 * level, so level 10 pays 600, and they keep growing past 50, where the
// tool id falls to 0.
TEST(UserData, LevelUpRewards) {
    const UserData* profile = UserData::getInstance();
    const struct {
        int level;
        int tool;
        int coin;
    } cases[] = {
        {0, 0, 100},   {1, 1, 150},   {2, 5, 200},   {10, 3, 600},  {11, 5, 650},
        {30, 5, 1600}, {41, 5, 2150}, {50, 1, 2600}, {51, 0, 2650},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(profile->getLevelUpRewardTool(c.level), c.tool) << c.level;
        EXPECT_EQ(profile->getLevelUpRewardCoin(c.level), c.coin) << c.level;
    }
    // Id 4 is the bomb, which no level up to 50 gives.
    for (int level = 1; level <= 50; ++level) EXPECT_NE(profile->getLevelUpRewardTool(level), 4);
}

TEST(UserData, VersusHeadsAreDrawnOnceUntilReset) {
    UserData* profile = UserData::getInstance();
    profile->resetPkHead();
    setNextRandomValue(16);  // 1 + 16 mod 15
    EXPECT_EQ(profile->getPkLeftHead(), 2);
    // The highest remainder, 14, gives the last head, 15; the repeated reads after it must return
    // the stored heads.
    setNextRandomValue(14);
    EXPECT_EQ(profile->getPKRightHead(), 15);
    EXPECT_EQ(profile->getPkLeftHead(), 2);
    EXPECT_EQ(profile->getPKRightHead(), 15);
    profile->resetPkHead();
    setNextRandomValue(4);
    EXPECT_EQ(profile->getPkLeftHead(), 5);
}

TEST(UserData, VersusScoresCountWinsUntilReset) {
    UserData* profile = UserData::getInstance();
    profile->resetPkScore();
    profile->leftWin();
    profile->leftWin();
    profile->rightWin();
    EXPECT_EQ(profile->getLeftScore(), 2);
    EXPECT_EQ(profile->getRightScore(), 1);
    profile->resetPkScore();
    EXPECT_EQ(profile->getLeftScore() + profile->getRightScore(), 0);
}

}  // namespace

namespace {

// The role leaves the child as its exit code. The threadsafe style starts the test program anew
// for each child, so going online in the second one does not reach the parent or later tests.
TEST(UserDataDeathTest, StartsWithRoleOneOnlyWhileOffline) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(UserData::getInstance()->getCurrentRole()), ::testing::ExitedWithCode(1),
                "");
    EXPECT_EXIT(
        {
            HttpHandler::gi()->setOnline(true);
            std::exit(UserData::getInstance()->getCurrentRole());
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
