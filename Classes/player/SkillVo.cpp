/*
 * Creates skill records autoreleased, so whoever keeps one must retain it.
 */
#include "player/SkillVo.h"

SkillVo* SkillVo::create(int id, int level) {
    auto* skill = new SkillVo(id, level);
    skill->autorelease();
    return skill;
}
