/*
 * Builds a card with a label on it and drives its entrance and exit with actions. showThings or
 * showCoinThingsText fills the label, placeText positions it, and animate grows the whole panel
 * and may chain hide. The card has to exist before any text is shown, which create ensures by
 * returning no panel without one.
 */
#include "Scene/FindThis.h"

#include "Config/Lang.h"
#include "GameFont.h"
#include "engine/actions/Actions.h"
#include "level/StageConfig.h"

namespace {
constexpr float kTextSize = 32;
constexpr float kWobble = 0.1f;
constexpr float kWobbleStep = 0.05f;
}  // namespace

FindThis* FindThis::create() {
    auto* panel = new FindThis();
    if (!panel->initPanel()) {
        // The panel has not been autoreleased yet, so the reference from its creation is dropped
        // by hand.
        panel->release();
        return nullptr;
    }
    return engine::autoreleased(panel);
}

bool FindThis::initPanel() {
    card = engine::Sprite::create("UI/objCard.png");
    if (!card) return false;
    addChild(card);
    return true;
}

void FindThis::showThings(const std::vector<std::string>& lines, bool autoHide) {
    if (StageConfig::getInstance()->gameMode == ModeCoinBonus) {
        showCoinThingsText(lines, autoHide);
        return;
    }
    std::string joined;
    // Every kept line ends in a break, the last one too: "a" and "b" become "a\nb\n".
    for (std::size_t i = 0; i < lines.size() && i < kMaxLines; ++i) joined += lines[i] + "\n";
    if (!text) {
        text = engine::Label::create(joined, kGameFont, kTextSize);
        if (!text) return;
        text->setColor({0, 255, 0});
        card->addChild(text);
    } else {
        text->setString(joined);
    }
    placeText();
    animate(autoHide);
}

void FindThis::showCoinThingsText(const std::vector<std::string>& /*lines*/, bool autoHide) {
    engine::Label* label = engine::Label::create(
        Lang::getInstance()->getValueByKey("find_thing_coin_txt"), kGameFont, kTextSize);
    if (!label) return;
    // The old label goes after the new one exists, so a failed creation leaves the previous text
    // on the card.
    if (text) text->removeFromParent(true);
    text = label;
    text->setColor({255, 255, 0});
    card->addChild(text);
    placeText();
    animate(autoHide);
}

void FindThis::placeText() {
    const engine::Size& size = card->getContentSize();
    text->setPosition(size.width * 0.5f, size.height * 0.5f - 20);
}

void FindThis::animate(bool autoHide) {
    using namespace engine;
    const float s = targetScale;
    setScale(0.01f);
    if (autoHide) {
        // No wobble here: 0.3 s of growth and 1.0 s of rest, then hide adds 0.4 s of sliding.
        runAction(Sequence::create(ScaleTo::create(0.3f, s), DelayTime::create(1.0f),
                                   CallFunc::create([this] { hide(); })));
        return;
    }
    // With the default target the scale reaches 0.8 in 0.5 s, then goes 0.7, 0.8, 0.7, 0.8 in
    // steps of 0.05 s, 0.7 s in all.
    runAction(Sequence::create(ScaleTo::create(0.5f, s), ScaleTo::create(kWobbleStep, s - kWobble),
                               ScaleTo::create(kWobbleStep, s),
                               ScaleTo::create(kWobbleStep, s - kWobble),
                               ScaleTo::create(kWobbleStep, s)));
}

void FindThis::hide() {
    using namespace engine;
    // The removal follows the move in one sequence, since removing the panel at once would cut the
    // slide off.
    runAction(Sequence::create(MoveTo::create(0.4f, {getPositionX(), -10}),
                               CallFunc::create([this] { removeFromParent(true); })));
}
