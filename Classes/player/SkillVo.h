#pragma once

#include "engine/core/Ref.h"

// One skill record: the skill's id (1..12) and its level (0..6).
class SkillVo : public engine::Ref {
public:
    // A new autoreleased record.
    static SkillVo* create(int id = 0, int level = 0);

    int getSkillId() const { return skillId_; }
    void setSkillId(int id) { skillId_ = id; }
    int getSkillLevel() const { return skillLevel_; }
    void setSkillLevel(int level) { skillLevel_ = level; }

protected:
    SkillVo() = default;
    SkillVo(int id, int level) : skillId_(id), skillLevel_(level) {}
    ~SkillVo() override = default;

private:
    int skillId_ = 0;
    int skillLevel_ = 0;
};
