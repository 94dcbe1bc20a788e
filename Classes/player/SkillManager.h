#pragma once

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "player/SkillVo.h"

// Number of characters (ids 1..15) and of skills (ids 1..12).
constexpr int kCharacterCount = 15;
constexpr int kSkillCount = 12;
// Highest skill level.
constexpr int kTopSkillLevel = 6;

// The characters' unlock flags and the twelve skill records, with the fixed tables of each
// skill's effect value and upgrade cost per level.
class SkillManager {
public:
    // The single manager, created on first use.
    static SkillManager* getInstance();

    // The skill records, skill id n at position n - 1.
    const std::vector<engine::RefPtr<SkillVo>>& getAllSkills() const { return skills_; }
    // The record at position id - 1, or null (with a log line) when there is none.
    SkillVo* getSkillById(int id) const;
    // Effect value of a skill at its current level.
    float getSkillValueById(int id) const;
    // Coins to raise a skill from its current level; 0 at the top level.
    int getCostById(int id) const;
    // Appends a new record for skill `id` at `level`.
    void addOneSkill(int id, int level);
    // Rebuilds the records from a saved skill-info text.
    void initSkillInfo(const std::string& text);

    // A copy of the 15 unlock flags (1 unlocked, 0 locked), character id - 1 at each position.
    std::vector<int> getUnlockPlayerArray() const { return unlockPlayers_; }
    // Sets the flags from a saved unlock text.
    void initUnlockPlayerArray(const std::string& text);
    // Unlocks the character at 0-based `index` and rewrites the profile's unlock text (the
    // caller saves it).
    void buyOneUnlockPlayer(int index);

private:
    SkillManager() = default;
    // Current level of a skill, clamped to the tables; 0 when the record is missing.
    int tableLevelOf(int id) const;

    std::vector<int> unlockPlayers_;
    std::vector<engine::RefPtr<SkillVo>> skills_;
};
