// What the game rules do to the field: the slow-down after dirt, the swap of a collected
// picture, and the dirt spots and smoke clouds shown on it.
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "pic/BombEffect.h"
#include "pic/PicBox.h"
#include "pic/PicData.h"
#include "pic/PicKindData.h"
#include "pic/PicWorld.h"
#include "pic/ShitEffect.h"
#include "pic/TransPoint.h"
#include "player/SkillManager.h"
#include "player/UserData.h"

namespace {
// Scheduling and unscheduling must use the same key, or the slow-down's timer would keep running.
constexpr const char* kSlowTimer = "checkShitTime";
// Skill whose value is the slow-down's length in seconds.
constexpr int kSlowSkill = 5;
// Seconds a smoke cloud stays, normally and with character 1.
constexpr float kSmokeSeconds = 10;
constexpr float kSmokeSecondsOfCharacter1 = 8;
}  // namespace

void PicWorld::moveSlow() {
    moveSpeed = kSlowSpeed;
    // A repeated call starts the time afresh instead of adding to it. A skill value of 10 becomes
    // 8 for character 1 and 5 for character 4.
    slowTime = SkillManager::getInstance()->getSkillValueById(kSlowSkill);
    const int role = UserData::getInstance()->getCurrentRole();
    if (role == 1) slowTime *= 0.8f;
    if (role == 4) slowTime *= 0.5f;
    schedule(kSlowTimer, [this](float dt) { checkShitTime(dt); }, {1.0f});
}

void PicWorld::checkShitTime(float /*dt*/) {
    // The test comes before the subtraction: from 3, three checks count down to 0 and the fourth
    // restores the speed.
    if (slowTime <= 0) {
        moveNormal();
    } else {
        slowTime -= 1;
    }
}

void PicWorld::moveNormal() {
    moveSpeed = 1.0f;
    slowTime = 0;
    unschedule(kSlowTimer);
}

void PicWorld::changePicBox(PicBox* box) {
    PicInfo* old = box ? box->getInfo() : nullptr;
    if (!old) return;
    PicInfo* next = PicData::getInstance()->anyPicInfoBySize(old->width, old->height, old->key);
    // The same key coming back counts as no partner, so the picture is left untouched.
    if (!next || next->key == old->key) {
        engine::Log::write("changePicBox: no picture to swap %s for; it stays", old->key.c_str());
        return;
    }
    // View, kind and info must change together: the kind counts read the kind, and a later swap
    // starts from the info.
    box->setView(PicBox::framesOf(next), false, 0);
    box->setKind(PicKindData::getInstance()->getKind(next->key));
    box->setInfo(next);
}

void PicWorld::changePicBoxDelay(PicBox* box, float delay) {
    // Captured by value below, so the picture stays alive until the delay has passed.
    engine::RefPtr<PicBox> held(box);
    runLater(delay, [this, held] { changePicBox(held.get()); });
}

void PicWorld::showShitEffect(TransPoint* point) {
    // The duration is read when the spot appears, so moveSlow must have run before; a delayed spot
    // gets only the time then left.
    addEffect(ShitEffect::create(), point, slowTime);
}

void PicWorld::showBombEffect(TransPoint* point) {
    const bool shorter = UserData::getInstance()->getCurrentRole() == 1;
    addEffect(BombEffect::create(), point, shorter ? kSmokeSecondsOfCharacter1 : kSmokeSeconds);
}

void PicWorld::showShitEffectDelay(engine::Vec2 point, float delay) {
    engine::RefPtr<TransPoint> held(TransPoint::create(point.x, point.y));
    runLater(delay, [this, held] { showShitEffect(held.get()); });
}

void PicWorld::showBombEffectDelay(engine::Vec2 point, float delay) {
    engine::RefPtr<TransPoint> held(TransPoint::create(point.x, point.y));
    runLater(delay, [this, held] { showBombEffect(held.get()); });
}

void PicWorld::addEffect(PicWorldEffect* effect, TransPoint* point, float duration) {
    if (!effect || !point) return;
    effect->setPosition(point->getPoint());
    // Set before playing, so that removeEffect can reach this field's list.
    effect->setWorld(this);
    effectLayer->addChild(effect);
    effect->play(duration);
    effects.emplace_back(effect);
}

void PicWorld::runLater(float delay, std::function<void()> call) {
    // Runs on the field node itself, not on its two layers, so stopping a spring-back does not
    // cancel waiting calls.
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create(std::move(call))));
}
