/*
 * Looks up skill effects and upgrade prices by combining a loaded level with fixed tables that
 * have one row per skill. Records are found by position and not by their stored id, so they have
 * to be appended in id order from 1. Loading a text clears the records and passes the parsed tree
 * to HttpHandler; levels are clamped at table lookup and not when stored. The unlock flags are a
 * separate list, whose text form in the profile is rewritten when a character is bought.
 */
#include "player/SkillManager.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "player/UserData.h"
#include "storage/HttpHandler.h"
#include "storage/JsonText.h"
#include "storage/SaveForms.h"

namespace {

using ValueRow = std::array<float, kTopSkillLevel + 1>;
using CostRow = std::array<int, kTopSkillLevel>;

// Effect value of skills 1..12 at levels 0..6.
constexpr std::array<ValueRow, kSkillCount> kSkillValues = {{
    {60, 68, 76, 84, 92, 100, 108},
    {5, 7, 9, 11, 15, 20, 25},
    {0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f},
    {-7, -6, -5, -4, -3, -2, -1},
    {10, 9.5f, 9, 8.5f, 8, 7.5f, 7},
    {15, 14, 13, 12, 11, 10, 9},
    {10, 11, 12, 13, 14, 15, 16},
    {1, 2, 3, 4, 5, 6, 7},
    {10, 15, 20, 25, 30, 40, 45},
    {4, 5, 6, 7, 8, 9, 10},
    {5, 7, 9, 11, 13, 15, 17},
    {60, 67, 75, 82, 90, 98, 106},
}};

// Coins to raise skills 1..12 from levels 0..5 to the next level.
constexpr std::array<CostRow, kSkillCount> kSkillCosts = {{
    {800, 1600, 3200, 8000, 24000, 40000},
    {800, 1600, 3200, 8000, 24000, 40000},
    {1000, 2000, 4000, 10000, 30000, 50000},
    {800, 1600, 3200, 8000, 24000, 40000},
    {500, 1000, 2000, 5000, 10000, 30000},
    {500, 1000, 2000, 5000, 10000, 30000},
    {500, 1000, 2000, 5000, 10000, 30000},
    {1000, 2000, 4000, 10000, 30000, 50000},
    {500, 1000, 2000, 5000, 10000, 30000},
    {500, 1000, 2000, 5000, 10000, 30000},
    {1000, 2000, 4000, 10000, 30000, 50000},
    {1500, 3000, 6000, 15000, 40000, 60000},
}};

// Guards the table rows; getSkillById checks against the number of loaded records instead, which
// may be smaller.
bool isSkillId(int id) {
    return id >= 1 && id <= kSkillCount;
}

}  // namespace

SkillManager* SkillManager::getInstance() {
    static SkillManager* instance = new SkillManager();
    return instance;
}

SkillVo* SkillManager::getSkillById(int id) const {
    if (id < 1 || static_cast<std::size_t>(id) > skills_.size()) {
        engine::Log::write("no skill record at id %d", id);
        return nullptr;
    }
    return skills_[id - 1];
}

int SkillManager::tableLevelOf(int id) const {
    const SkillVo* skill = getSkillById(id);
    // A missing record counts as level 0 and a stored level of 9 as 6, which keeps the table
    // columns in bounds.
    return skill ? std::clamp(skill->getSkillLevel(), 0, kTopSkillLevel) : 0;
}

float SkillManager::getSkillValueById(int id) const {
    if (!isSkillId(id)) return 0;
    return kSkillValues[id - 1][tableLevelOf(id)];
}

int SkillManager::getCostById(int id) const {
    if (!isSkillId(id)) return 0;
    const int level = tableLevelOf(id);
    // A price row has entries for levels 0 to 5 only, so level 6 must be caught before indexing;
    // skill 3 at level 2 costs 4000.
    return level >= kTopSkillLevel ? 0 : kSkillCosts[id - 1][level];
}

void SkillManager::addOneSkill(int id, int level) {
    skills_.emplace_back(SkillVo::create(id, level));
}

void SkillManager::initSkillInfo(const std::string& text) {
    // Clearing first means that a text that fails to parse leaves no records, and table lookups
    // then use level 0.
    skills_.clear();
    if (auto tree = parseJsonText(text)) HttpHandler::gi()->parseSkillInfoJson(*tree);
}

void SkillManager::initUnlockPlayerArray(const std::string& text) {
    unlockPlayers_ = unlockFlagsFromText(text);
}

void SkillManager::buyOneUnlockPlayer(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= unlockPlayers_.size()) {
        engine::Log::write("no character at unlock position %d", index);
        return;
    }
    unlockPlayers_[index] = 1;
    UserData::getInstance()->setUnlockRole(unlockRoleText(unlockPlayers_));
}
