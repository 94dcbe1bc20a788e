// One half of a versus match: its end reported to the match, its attacks and its pause.
#include "Scene/GamePKLayer.h"

#include <string>

#include "Scene/GameControl.h"
#include "Scene/GamePkPause.h"
#include "Scene/LookingForItem.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "pic/PicBox.h"
#include "pic/PicWorld.h"

namespace {
// Where an attacker stands before sliding in, beside this half's right edge.
constexpr float kAttackerOutside = 90;
constexpr float kAttackerY = 70;
constexpr float kAttackerSlide = 150;
// How far beside the field's middle an attack lands, towards the middle panel.
constexpr float kLandingShift = 70;
constexpr float kLandingDrop = 35;
constexpr int kPauseZOrder = 100;
constexpr int kPauseTag = 0x9a05e;
}  // namespace

GamePKLayer* GamePKLayer::create() {
    auto* layer = new GamePKLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

void GamePKLayer::doPause(engine::MenuItem* /*sender*/) {
    // The dialog sells and counts tools itself; the HUD's buttons under it take no presses
    // meanwhile, or the counts it hands back would undo the press.
    pause();
    GamePkPause* dialog = GamePkPause::create();
    if (!dialog) return;
    const engine::Size size = getContentSize();
    dialog->setSize(size.height, size.width);
    if (const GameControl* control = getControl()) {
        dialog->setItemsNumber(control->getToolCount(1), control->getToolCount(2),
                               control->getToolCount(3), control->getToolCount(4));
    }
    addChild(dialog, kPauseZOrder, kPauseTag);
}

void GamePKLayer::doContiune() {
    continuePlay();
}

void GamePKLayer::closePause() {
    if (auto* dialog = dynamic_cast<GamePkPause*>(getChildByTag(kPauseTag))) {
        dialog->removeFromParent(true);
    }
}

void GamePKLayer::throwBomb() {
    if (throwCallback) throwCallback();
}

void GamePKLayer::playBossEffect(float /*dt*/) {
    using namespace engine;
    if (!attacker) {
        attacker = Sprite::create("talk/" + std::to_string(opponentId) + ".png");
        if (!attacker) return;
        attacker->setScale(0.5f);
        attacker->setPosition(getContentSize().width + kAttackerOutside, kAttackerY);
        addChild(attacker, 100);
    }
    MoveBy* slideIn = MoveBy::create(0.3f, {-kAttackerSlide, 0});
    attacker->runAction(Sequence::create(slideIn, JumpBy::create(0.5f, {0, 0}, 10, 3),
                                         CallFunc::create([this] { throwBossDirty(); }),
                                         MoveBy::create(0.3f, {kAttackerSlide, 0})));
}

void GamePKLayer::bossDirtyExplor(PicBox* box) {
    if (!box) return;
    engine::RefPtr<PicBox> held(box);
    if (PicWorld* world = getWorld()) {
        engine::Vec2 at =
            world->getEffectLayer()->convertToNodeSpace(convertToWorldSpace(box->getPosition()));
        at.x += getTag() == kLeftTag ? -kLandingShift : kLandingShift;
        at.y = getContentSize().height / 2 - kLandingDrop;
        box->setPosition(at);
    }
    doSpecialAction(box);
    box->removeFromParent(true);
}

void GamePKLayer::gamePass() {
    engine::Log::write("pk pass, %d, win", getTag());
    finish(true);
}

void GamePKLayer::gameOver() {
    engine::Log::write("pk over, %d, lose", getTag());
    finish(false);
}

void GamePKLayer::finish(bool won) {
    if (finishCallback) finishCallback(getTag(), won);
}
