/*
 * Holds the one in-memory profile and derives titles, experience needs and rewards from a player
 * level by formulas and fixed tables. The versus portraits are drawn on first ask and stay until
 * they are reset. The two draws are independent, so both sides can get the same character. Each
 * first ask takes a number from the shared random stream, so the order of asking affects what a
 * seed replays.
 */
#include "player/UserData.h"

#include <array>
#include <climits>

#include "Config/Lang.h"
#include "player/SharedFunctions.h"
#include "player/SkillManager.h"
#include "storage/HttpHandler.h"

namespace {

constexpr int kTopTitledLevel = 50;
constexpr std::array<const char*, 5> kTitleAdjectives = {"Tiny", "Junior", "Assistant", "Senior",
                                                         "Super"};
constexpr std::array<const char*, 10> kTitleNouns = {"Soldier", "Crasher", "Scrapper", "Lazy",
                                                     "Buggy",   "Hunter",  "Warrior",  "Hero",
                                                     "Master",  "Savior"};
// Tool granted on reaching levels 1..50 (the bomb, 4, is never given).
constexpr std::array<int, kTopTitledLevel> kLevelUpTools = {1, 5, 3, 2, 1, 2, 5, 1, 2, 3,  //
                                                            5, 1, 2, 3, 5, 1, 2, 3, 5, 1,  //
                                                            3, 2, 5, 1, 3, 5, 1, 3, 2, 5,  //
                                                            1, 3, 2, 5, 1, 3, 2, 5, 1, 3,  //
                                                            5, 1, 3, 2, 5, 1, 3, 2, 5, 1};
int drawHead(int& head) {
    // -1 marks a portrait not drawn yet; writing through the reference keeps the drawn id for
    // later asks.
    if (head == -1) head = getRandomInt(1, kCharacterCount);
    return head;
}

}  // namespace

UserData* UserData::getInstance() {
    static UserData* instance = new UserData();
    return instance;
}

UserData::UserData() {
    // With the server sync on, the load decides the role in every case.
    if (HttpHandler::gi()->isOnline()) currentRole_ = 0;
}

std::string UserData::getLevelString(int level) const {
    if (level > kTopTitledLevel) level = kTopTitledLevel;
    if (level < 1) level = 1;
    const int i = level - 1;
    const auto adjectives = static_cast<int>(kTitleAdjectives.size());
    const Lang* lang = Lang::getInstance();
    // The five adjectives run through before the noun changes: level 7 gives i = 6, so adjective 1
    // (Junior) and noun 1 (Crasher).
    return lang->getValueByKey(kTitleAdjectives[i % adjectives]) +
           lang->getValueByKey(kTitleNouns[i / adjectives]);
}

int UserData::getNeedExp(int level) const {
    // Single precision on purpose: level 32 needs 26879, not 26880.
    const float a = 200.0f * static_cast<float>(level);
    const float b = static_cast<float>(level) / 10.0f + 1.0f;
    const float need = a * b;
    // The limits are tested before the cast, because converting a float outside the int range is
    // undefined. An ordinary level passes through: level 10 needs 2000 x 2 = 4000.
    if (need >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (need <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(need);
}

int UserData::getLevelUpRewardTool(int level) const {
    if (level < 1 || level > kTopTitledLevel) return 0;
    // Position 0 belongs to level 1, so level 2 grants tool 5.
    return kLevelUpTools[level - 1];
}

int UserData::getLevelUpRewardCoin(int level) const {
    return 50 * level + 100;
}

void UserData::resetPkScore() {
    leftScore_ = 0;
    rightScore_ = 0;
}

int UserData::getPkLeftHead() {
    return drawHead(leftHead_);
}

int UserData::getPKRightHead() {
    return drawHead(rightHead_);
}

void UserData::resetPkHead() {
    leftHead_ = -1;
    rightHead_ = -1;
}
