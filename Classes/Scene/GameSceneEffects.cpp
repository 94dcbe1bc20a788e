// What a game shows besides the rules: floating labels, the burst of stars and the flight of a
// collected picture to its counter.
#include <cstdio>

#include "Config/Lang.h"
#include "GameFont.h"
#include "Scene/GameControl.h"
#include "Scene/GameScene.h"
#include "engine/actions/Actions.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "pic/PicBox.h"
#include "pic/PicWorld.h"
#include "pic/RandomSign.h"

namespace {
// Turns the outcome of a tap into short-lived nodes that remove themselves, so the rules can call
// these methods and go on without waiting. Floating labels run a chain of callbacks: they stay,
// fade, then leave their parent. A collected picture flies as a separate sprite, and its landing
// makes the HUD counter pulse. Nodes tied to a picture go on the field's effect layer and use its
// coordinates, while centred ones are children of the scene.
constexpr float kLabelFont = 28;
// Seconds a floating label stays before it fades, and its fade.
constexpr float kLabelSeconds = 1.5f;
constexpr float kLabelFade = 0.5f;
// Where a collected picture flies, in screen units.
constexpr float kCoinCounterX = 525;
constexpr float kTimeCounterX = 675;
constexpr float kCounterY = 15;

// "+<value><unit>!"
std::string gainText(float value, const char* unitKey) {
    // %g drops trailing zeros, so 4 reads "+4" and 1.5 reads "+1.5", each followed by the unit and
    // "!".
    char text[128];
    std::snprintf(text, sizeof text, "%s%g%s%s", "+", static_cast<double>(value),
                  Lang::getInstance()->getValueByKey(unitKey).c_str(), "!");
    return text;
}

// Text, offset from the picture and colour of a floating label type.
struct LabelLook {
    std::string text;
    engine::Vec2 offset;
    engine::Color3B color;
};

// The half height is used by type 2 only. A correct tap shows types 3 and 2 at the same picture,
// and their opposite vertical offsets keep the two texts apart.
LabelLook lookOf(int type, float value, float halfBoxHeight) {
    switch (type) {
        case 1: {
            char text[128];
            // No sign is put in front here: a minus appears only when the value itself is
            // negative.
            std::snprintf(text, sizeof text, "%g%s", static_cast<double>(value),
                          Lang::getInstance()->getValueByKey("time_unit").c_str());
            return {text, {-60, 0}, {255, 0, 0}};
        }
        case 2:
            return {gainText(value, "coin_unit"), {-50, -halfBoxHeight}, {250, 227, 33}};
        case 3:
            return {gainText(value, "time_unit"), {-40, 40}, {0, 0, 255}};
        case 4:
            return {gainText(value, "time_unit"), {0, 0}, {250, 227, 33}};
        default:
            return {"", {0, 0}, {255, 255, 255}};
    }
}
}  // namespace

void GameScene::showLabelInfoEffect(int type, float value, PicBox* box) {
    const engine::Sprite* view = box ? box->getView() : nullptr;
    const float halfBoxHeight = view ? view->getContentSize().height * box->getScale() / 2 : 0;
    const LabelLook look = lookOf(type, value, halfBoxHeight);
    engine::Label* label = engine::Label::create(look.text, kGameFont, kLabelFont);
    if (!label) return;
    label->setColor(look.color);
    label->setRotation(static_cast<float>(getRandomInt(4, 10)) * randomSign());
    // The box's position is used as it stands, so the label must join the effect layer that shares
    // the field's coordinates. Without a box or a field it falls back to the centre of the scene.
    if (box && world) {
        label->setPosition(box->getPosition() + look.offset);
        world->getEffectLayer()->addChild(label);
    } else {
        label->setPosition(width / 2, height / 2);
        addChild(label, 10);
    }
    // The label lives two seconds in all: 1.5 waiting here, then the 0.5 fade started by the
    // callback.
    label->runAction(engine::Sequence::create(
        engine::DelayTime::create(kLabelSeconds),
        engine::CallFunc::create([this](engine::Node* node) { hideLabelInfoEffect(node); })));
}

void GameScene::hideLabelInfoEffect(engine::Node* node) {
    node->runAction(engine::Sequence::create(
        engine::FadeOut::create(kLabelFade),
        engine::CallFunc::create([this](engine::Node* faded) { labelInfoFadeOut(faded); })));
}

void GameScene::labelInfoFadeOut(engine::Node* node) {
    node->removeFromParent(true);
}

void GameScene::showExblod(float value) {
    engine::ParticleSystem* burst = engine::ParticleSystem::createExplosion(500);
    if (burst) {
        burst->setTexture(engine::TextureCache::getInstance().addImage("effect/stars.png"));
        burst->setDuration(0.02f);
        burst->setGravity({0, -230});
        burst->setSpeed(200);
        burst->setSpeedVar(230);
        burst->setStartColor({255, 250, 250, 250});
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(width / 2, height / 2);
        addChild(burst, 10);
    }
    // Passing no box places the label at the centre, on top of the burst; it is shown even when
    // the particles could not be created.
    showLabelInfoEffect(4, value, nullptr);
}

void GameScene::playCollectionAnimation(PicBox* box) {
    using namespace engine;
    if (!box || !box->getInfo() || !world) return;
    // The name is copied because the flight outlasts this call, and onPicBoxClick gives the box a
    // new picture right after it.
    const std::string name = box->getInfo()->name;
    const bool ownPicture = name == "coin" || name == "time";
    Sprite* flyer = ownPicture ? Sprite::createWithSpriteFrame(box->getViewSprite())
                               : Sprite::create("store/coinImg.png");
    if (!flyer) return;
    flyer->setScale(ownPicture ? 0.3f : 0.2f);
    flyer->setOpacity(0);
    flyer->setPosition(box->getPosition());
    world->getEffectLayer()->addChild(flyer, 3);
    const float counterX = name == "time" ? kTimeCounterX : kCoinCounterX;
    // The counter is fixed on the screen but the flyer moves with the field, so the scroll is
    // taken out: at an offset of -100 the coin target becomes 525 + 100 = 625.
    const Vec2 counter{counterX - world->getScrollOffset(), kCounterY};
    flyer->runAction(Sequence::create(
        Spawn::create(FadeIn::create(0.2f), ScaleTo::create(0.2f, 0.3f)),
        MoveTo::create(0.3f, counter),
        CallFunc::create([this, name](Node* node) { collectoinAnimatonCallback(node, name); })));
}

void GameScene::collectoinAnimatonCallback(engine::Node* node, const std::string& pictureName) {
    if (node) node->removeFromParent(true);
    // Names other than "time" pulse the coin counter, matching the coin image they flew as.
    if (control) control->flashAnimation(pictureName == "time" ? "time" : "coin");
}
