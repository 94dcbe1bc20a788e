/*
 * Shows the end-of-level panel: a win or fail picture with text, a profile band and, after a win
 * in normal mode, an animated reward. showWinFinish and showOverFinish both go through buildFrame,
 * buildProfile and popIn; the pieces are placed on the frame, so buildFrame has to succeed first.
 * A win pays its coins up front and the rest is display: popIn ends in showStarLevel, which runs a
 * star timer beside a coin count that chains itself through callbacks, one phase for each unit of
 * value.
 */
#include "Scene/FinishShow.h"

#include <string>

#include "Config/Lang.h"
#include "GameFont.h"
#include "Scene/StarBurst.h"
#include "engine/actions/Actions.h"
#include "engine/render/TextureCache.h"
#include "level/StageConfig.h"
#include "player/CountRange.h"
#include "player/ItemManager.h"
#include "player/SharedFunctions.h"
#include "player/SkillManager.h"
#include "player/UserData.h"

namespace {
constexpr engine::Color3B kGold{250, 227, 33};
constexpr int kStarCount = 3;
constexpr int kCoinSkill = 11;
constexpr float kStarSeconds = 0.5f;
constexpr const char* kStarTimer = "starFlash";
constexpr const char* kStepTimer = "coinStep";

// The first three lines, each followed by a line break, or only separated by one: a break after
// the last would count as an empty line and lift the text by half a line in its box.
std::string joinLines(const std::vector<std::string>& lines, bool breakAfterLast) {
    std::string joined;
    // The star count doubles as the line limit. Lines "a" and "b" give "a\nb\n" with the last
    // break and "a\nb" without it.
    for (std::size_t i = 0; i < lines.size() && i < kStarCount; ++i) {
        if (i > 0 && !breakAfterLast) joined += "\n";
        joined += lines[i];
        if (breakAfterLast) joined += "\n";
    }
    return joined;
}

int coinsPerStar() {
    // Any fraction is dropped, so 5.9 gives 5 coins. The value is read when the reward is paid and
    // again in each counting phase, so it has to stay the same while the panel is up for the two
    // to agree.
    return static_cast<int>(SkillManager::getInstance()->getSkillValueById(kCoinSkill));
}

void addSprite(engine::Node* parent, const std::string& file, float scale, engine::Vec2 at,
               int zOrder = 0) {
    // A picture that cannot be made is skipped and the rest of the panel is still built.
    if (engine::Sprite* sprite = engine::Sprite::create(file)) {
        sprite->setScale(scale);
        sprite->setPosition(at);
        parent->addChild(sprite, zOrder);
    }
}
}  // namespace

FinishShow* FinishShow::create() {
    auto* panel = new FinishShow();
    panel->autorelease();
    return panel;
}

engine::Vec2 FinishShow::centre() const {
    // Measured in the frame's own coordinates, because the pieces are its children; the frame must
    // already exist.
    const engine::Size size = frame->getContentSize();
    return {size.width / 2, size.height / 2};
}

bool FinishShow::buildFrame(const std::string& picture, const std::string& lines, float textSize,
                            engine::Color3B colour, engine::Size box, float textY,
                            engine::TextVAlignment vertical) {
    frame = engine::Sprite::create(picture);
    if (!frame) return false;
    addChild(frame);
    text = engine::Label::create(lines, kGameFont, textSize, box, engine::TextHAlignment::Center,
                                 vertical);
    // A missing label is tolerated, unlike a missing frame: the panel then appears without its
    // text.
    if (text) {
        text->setColor(colour);
        text->setPosition(centre().x, centre().y + textY);
        frame->addChild(text);
    }
    return true;
}

void FinishShow::buildProfile(const ProfileLayout& at) {
    const engine::Vec2 c = centre();
    const UserData* user = UserData::getInstance();
    addSprite(frame.get(), "boss/" + std::to_string(user->getCurrentRole()) + ".png", 0.25f,
              {c.x - 140, c.y + at.portraitY});
    if (engine::Label* title =
            engine::Label::create(user->getLevelString(user->getUserLevel()), kGameFont, 26)) {
        title->setColor(kGold);
        title->setPosition(c.x - 20, c.y + at.titleY);
        frame->addChild(title, 3);
    }
    const float exp = static_cast<float>(user->getUserExp());
    const float need = static_cast<float>(user->getNeedExp(user->getUserLevel()));
    // The picture is cropped to the progress made: 150 of 200 points give 0.75 * 380 = 285 units,
    // drawn 114 wide at scale 0.4, where a full bar is 152.
    if (engine::Sprite* bar =
            engine::Sprite::create("UI/progress_bar.png", {0, 0, exp / need * 380, 32})) {
        bar->setScaleX(0.4f);
        bar->setScaleY(0.8f);
        // Anchored at its corner, so the left edge stays put whatever the width.
        bar->setAnchorPoint({0, 0});
        bar->setPosition(c.x - 104, c.y + at.barY);
        frame->addChild(bar);
    }
    if (engine::Sprite* base = engine::Sprite::create("UI/progress_base.png")) {
        base->setScaleX(0.4f);
        base->setScaleY(0.8f);
        base->setAnchorPoint({0, 0});
        base->setPosition(c.x - 105, c.y + at.barY);
        frame->addChild(base);
    }
    addSprite(frame.get(), "store/coinImg.png", 0.3f, {c.x + 65, c.y + at.coinY});
    if (engine::Label* coins =
            engine::Label::create(std::to_string(ItemManager::getInstance()->getCoin()), kGameFont,
                                  26, {120, 52}, engine::TextHAlignment::Left)) {
        coins->setColor(kGold);
        coins->setPosition(c.x + 140, c.y + at.coinLabelY);
        // The tag is how getCoinLabel finds this label again for the counting animation.
        frame->addChild(coins, 3, kCoinLabelTag);
    }
    // The number drawn becomes the key's suffix, so 3 asks for "findinfo_txt_3"; the string table
    // needs a text for each number that can come up.
    const std::string tipKey = "findinfo_txt_" + std::to_string(getRandomInt(1, 5));
    if (engine::Label* tip = engine::Label::create(
            Lang::getInstance()->getValueByKey(tipKey), kGameFont, 26, {at.tipWidth, 200},
            engine::TextHAlignment::Left, engine::TextVAlignment::Center)) {
        tip->setColor({0, 0, 0});
        tip->setPosition(c.x, c.y + at.tipY);
        frame->addChild(tip, 3);
    }
}

void FinishShow::showWinFinish(const std::vector<std::string>& lines, bool autoHide,
                               int shownValue) {
    value = shownValue;
    ItemManager* items = ItemManager::getInstance();
    // The balance is noted before the reward is added so that step can count up from it: with 100
    // coins, a value of 3 and 5 coins per star, the account becomes 115 and step shows 101 up to
    // 115.
    shownCoins = items->getCoin();
    phaseCoins = coinsPerStar();
    // Paid before any picture is built, so a missing frame does not cost the player the coins.
    items->addCoin(value * phaseCoins);
    // The text hangs from the top of its box, in the band where the stars of a normal level
    // shine (it is empty there); centred it would lie over the experience bar.
    if (!buildFrame("UI/win_frame.png", joinLines(lines, true), 28, kGold, {340, 200}, -20,
                    engine::TextVAlignment::Top)) {
        return;
    }
    if (StageConfig::getInstance()->gameMode == ModeNormal) {
        const engine::Vec2 c = centre();
        for (int tag = 1; tag <= kStarCount; ++tag) {
            engine::Sprite* star = engine::Sprite::create("UI/star0.png");
            if (!star) continue;
            // Tags 1, 2 and 3 land 60 left of the centre, on it and 60 right of it.
            star->setPosition(c.x + 60 * static_cast<float>(tag - 2), c.y + 55);
            frame->addChild(star, 0, tag);
            // Slot tag - 1 keeps the star for getStar, which playStarFlash uses to light it.
            stars[static_cast<std::size_t>(tag - 1)] = star;
        }
    }
    buildProfile({.portraitY = 10,
                  .titleY = 16,
                  .barY = -30,
                  .coinY = 10,
                  .coinLabelY = 5,
                  .tipWidth = 320,
                  .tipY = -130});
    popIn(autoHide, true);
}

void FinishShow::showOverFinish(const std::vector<std::string>& lines, bool autoHide) {
    // Its text sits right under the profile band: it must not rise into it.
    if (!buildFrame("UI/fail_frame.png", joinLines(lines, false), 30, {0, 0, 0}, {340, 200}, 100,
                    engine::TextVAlignment::Center)) {
        return;
    }
    buildProfile({.portraitY = 158,
                  .titleY = 174,
                  .barY = 130,
                  .coinY = 174,
                  .coinLabelY = 170,
                  .tipWidth = 300,
                  .tipY = 23});
    popIn(autoHide, false);
}

void FinishShow::popIn(bool autoHide, bool lightStars) {
    using namespace engine;
    setScale(0.01f);
    const float s = targetScale;
    // This path returns before the star show is chained, so a panel that leaves by itself plays no
    // star or coin animation.
    if (autoHide) {
        runAction(Sequence::create(ScaleTo::create(0.3f, s), DelayTime::create(1.0f),
                                   CallFunc::create([this] { hide(); })));
        return;
    }
    // The star show is the last link of the sequence, so lighting and counting begin once the
    // panel rests at its final scale.
    runAction(Sequence::create(ScaleTo::create(0.5f, s), ScaleTo::create(0.05f, s - 0.1f),
                               ScaleTo::create(0.05f, s), ScaleTo::create(0.05f, s - 0.1f),
                               ScaleTo::create(0.05f, s), CallFunc::create([this, lightStars] {
                                   if (lightStars) showStarLevel();
                               })));
}

void FinishShow::hide() {
    runAction(engine::Sequence::create(engine::MoveTo::create(0.4f, {getPositionX(), -10}),
                                       engine::CallFunc::create([this] { removeFromParent(); })));
}

void FinishShow::showStarLevel() {
    // In the other modes the coins were already paid by showWinFinish; just the animation is
    // skipped.
    if (StageConfig::getInstance()->gameMode != ModeNormal || !frame) return;
    // Both counters must be back at 1 before the timer and the coin chain start, as each compares
    // its own with the value.
    nextStar = 1;
    coinPhase = 1;
    schedule(kStarTimer, [this](float dt) { playStarFlash(dt); }, {kStarSeconds});
    addCoinAnimation();
}

void FinishShow::playStarFlash(float /*dt*/) {
    // With a value of 2 the first two ticks light stars 1 and 2 and the third ends the timer. A
    // value above 3 stops after the third star, though its coins are paid and counted in full.
    if (nextStar >= value + 1 || nextStar > kStarCount) {
        unschedule(kStarTimer);
        return;
    }
    if (engine::Sprite* star = getStar(nextStar)) {
        // The shown region is saved and put back around the texture change, so the lit picture has
        // to share the layout of the unlit one.
        const engine::Rect rect = star->getTextureRect();
        star->setTexture(engine::TextureCache::getInstance().addImage("UI/star1.png"));
        star->setTextureRect(rect);
        engine::ScaleBy* grow = engine::ScaleBy::create(0.3f, 1.2f);
        star->runAction(engine::Sequence::create(grow, grow->reverse()));
    }
    // Outside the check above, so the burst plays and the count moves on even when the star's
    // picture was not made.
    showExblod();
    ++nextStar;
}

void FinishShow::addCoinAnimation() {
    engine::Label* coins = getCoinLabel();
    // Ends the chain: a value of 2 runs phases 1 and 2 and stops when the counter reaches 3, while
    // a value of 0 stops at once.
    if (coinPhase >= value + 1 || !coins) return;
    // Refilled for each phase, because step has counted it down to zero.
    phaseCoins = coinsPerStar();
    coins->runAction(
        engine::Sequence::create(engine::ScaleBy::create(0.2f, 0.5f),
                                 engine::CallFunc::create([this] { onCoinScaleCallback(); })));
    if (engine::Label* phase = engine::Label::create(std::to_string(phaseCoins), "Arial", 14)) {
        phase->setColor(kGold);
        phase->setAnchorPoint({0, 0});
        phase->setPosition(coins->getPositionX() + 30, coins->getPositionY());
        frame->addChild(phase, 0, kPhaseLabelTag);
    }
}

void FinishShow::onCoinScaleCallback() {
    // Counting waits for the shrink to finish; step removes this timer itself at the end of the
    // phase.
    schedule(kStepTimer, [this](float dt) { step(dt); });
    ++coinPhase;
}

void FinishShow::step(float /*dt*/) {
    engine::Label* coins = getCoinLabel();
    if (!coins) return;
    shownCoins = addClamped(shownCoins, 1);
    --phaseCoins;
    coins->setString(std::to_string(shownCoins));
    engine::Node* phase = frame->getChildByTag(kPhaseLabelTag);
    // Without a phase label both pointers are null and the count goes on without it.
    if (auto* phaseLabel = dynamic_cast<engine::Label*>(phase)) {
        phaseLabel->setString("+" + std::to_string(phaseCoins));
    }
    // With 5 coins per star the first four calls return here and the fifth closes the phase.
    if (phaseCoins > 0) return;
    unschedule(kStepTimer);
    if (phase) phase->removeFromParent();
    // Scaling by 2.0 undoes the earlier 0.5, so the label is back at its size before the next
    // phase shrinks it again.
    coins->runAction(
        engine::Sequence::create(engine::ScaleBy::create(0.2f, 2.0f),
                                 engine::CallFunc::create([this] { addCoinAnimation(); })));
}

void FinishShow::showExblod() {
    if (frame) showStarBurst(frame.get(), centre());
}

engine::Sprite* FinishShow::getStar(int tag) const {
    // Without this check tag 0 would turn into a huge unsigned index. A star that was not made
    // also comes back as null.
    if (tag < 1 || tag > kStarCount) return nullptr;
    return stars[static_cast<std::size_t>(tag - 1)].get();
}

engine::Label* FinishShow::getCoinLabel() const {
    // Null before the frame is built or when the label could not be made, so callers check the
    // result.
    return frame ? dynamic_cast<engine::Label*>(frame->getChildByTag(kCoinLabelTag)) : nullptr;
}
