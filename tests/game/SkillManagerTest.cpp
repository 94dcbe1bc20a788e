/*
 * Checks the skill levels, values and costs and the character unlock flags held by the
 * SkillManager singleton. The singleton keeps its state between tests, so each test first loads
 * its own text through initSkillInfo or initUnlockPlayerArray. Skills come as a JSON object from
 * id to level, unlock flags as comma-separated numbers, and buying a character writes the flags
 * back to UserData as text.
 */
#include "player/SkillManager.h"

#include <gtest/gtest.h>

#include "player/UserData.h"

namespace {

const char* kNewSkills =
    R"({"1":0,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0,"8":0,"9":0,"10":0,"11":0,"12":0})";

TEST(SkillManager, ValuesAndCostsFollowTheLevel) {
    SkillManager* skills = SkillManager::getInstance();
    skills->initSkillInfo(kNewSkills);
    const struct {
        int id;
        int level;
        float value;
        int cost;
    } cases[] = {
        {1, 0, 60, 800},
        {4, 0, -7, 800},
        {3, 1, 1, 2000},
        {5, 3, 8.5f, 5000},
        {2, 5, 20, 40000},
        {12, 5, 98, 60000},
        {12, 6, 106, 0},
        {9, 6, 45, 0},
        {8, 4, 5, 30000},
        {11, 2, 9, 4000},
        {6, 6, 9, 0},
        {10, 1, 5, 1000},
        // Levels outside 0..6 from a damaged save read as the nearest table level.
        {7, 9, 16, 0},
        {7, -2, 10, 500},
    };
    // The level is set on the record itself, and value and cost are then looked up by id. At level
    // 6, the top of the table, the cost is 0; a level of 9 reads as 6 and one of -2 as 0.
    for (const auto& c : cases) {
        skills->getSkillById(c.id)->setSkillLevel(c.level);
        EXPECT_FLOAT_EQ(skills->getSkillValueById(c.id), c.value) << c.id << "@" << c.level;
        EXPECT_EQ(skills->getCostById(c.id), c.cost) << c.id << "@" << c.level;
    }
}

TEST(SkillManager, SkillInfoRebuildsTheRecordsInMemberOrder) {
    SkillManager* skills = SkillManager::getInstance();
    skills->initSkillInfo(kNewSkills);
    // Of these 14 members "13" and "x" make no record, which leaves 12. The new records replace
    // those of the first call instead of adding to them, and a level written as the string "3" is
    // read as a number.
    skills->initSkillInfo(R"({"1":2,"2":"3","3":6,"13":1,"x":4,"4":0,"5":1,"6":1,"7":1,"8":1,)"
                          R"("9":1,"10":1,"11":1,"12":5})");
    ASSERT_EQ(skills->getAllSkills().size(), 12u);
    EXPECT_EQ(skills->getSkillById(1)->getSkillLevel(), 2);
    EXPECT_EQ(skills->getSkillById(2)->getSkillLevel(), 3);
    EXPECT_EQ(skills->getSkillById(12)->getSkillId(), 12);
    EXPECT_EQ(skills->getSkillById(12)->getSkillLevel(), 5);
}

TEST(SkillManager, MissingRecordsReadAsLevelZeroInsteadOfFailing) {
    SkillManager* skills = SkillManager::getInstance();
    skills->initSkillInfo("not json");
    EXPECT_TRUE(skills->getAllSkills().empty());
    EXPECT_EQ(skills->getSkillById(1), nullptr);
    // Without a record the tables are still read at level 0, giving the same 60 and 800 as for a
    // new skill 1. Ids outside 1 to 12 give 0.
    EXPECT_FLOAT_EQ(skills->getSkillValueById(1), 60);
    EXPECT_EQ(skills->getCostById(1), 800);
    EXPECT_FLOAT_EQ(skills->getSkillValueById(13), 0);
    EXPECT_EQ(skills->getCostById(0), 0);
}

TEST(SkillManager, UnlockTextSetsFlagsInOrder) {
    // Empty pieces are skipped and do not hold a place, so "1,,0,,,1" sets the first three flags
    // to 1, 0, 1. Text that is not a number reads as 0, and flags after the fifteenth are ignored.
    const struct {
        const char* text;
        std::vector<int> unlocked;
    } cases[] = {
        {"1,1", {1, 1}},
        {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", {}},
        {"1,,0,,,1", {1, 0, 1}},
        {",1", {1}},
        {"1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", std::vector<int>(15, 1)},
        {"", {}},
        {"2,x,1", {2, 0, 1}},
    };
    for (const auto& c : cases) {
        SkillManager::getInstance()->initUnlockPlayerArray(c.text);
        std::vector<int> expected = c.unlocked;
        // The array has 15 flags however short the text is, with the rest at 0.
        expected.resize(15, 0);
        EXPECT_EQ(SkillManager::getInstance()->getUnlockPlayerArray(), expected) << c.text;
    }
}

TEST(SkillManager, BuyingACharacterRewritesTheProfileText) {
    SkillManager* skills = SkillManager::getInstance();
    skills->initUnlockPlayerArray("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    skills->buyOneUnlockPlayer(0);
    EXPECT_EQ(UserData::getInstance()->getUnlockRole(), "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    skills->buyOneUnlockPlayer(14);
    EXPECT_EQ(UserData::getInstance()->getUnlockRole(), "1,0,0,0,0,0,0,0,0,0,0,0,0,0,1");
    // Indexes run from 0 to 14, so 15 must change neither the array nor the profile text.
    skills->buyOneUnlockPlayer(15);
    EXPECT_EQ(skills->getUnlockPlayerArray().size(), 15u);
    EXPECT_EQ(UserData::getInstance()->getUnlockRole(), "1,0,0,0,0,0,0,0,0,0,0,0,0,0,1");
}

}  // namespace
