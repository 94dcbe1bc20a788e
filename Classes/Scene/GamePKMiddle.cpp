/*
 * Builds a column of nodes once in `initPanel` and afterwards only changes what they show:
 * `setPlayInfo` swaps the portraits and names, `setScore` the two numbers. `create` hands out a
 * panel only when all four labels exist, so the setters use them without a check. Positions are
 * fixed distances from the panel's own origin.
 */
#include "Scene/GamePKMiddle.h"

#include "Scene/VersusLooks.h"

namespace {
constexpr float kFrameScale = 0.8f;
constexpr float kScoreSize = 30;
constexpr float kNameSize = 22;
constexpr float kPortraitScale = 0.3f;
}  // namespace

GamePKMiddle* GamePKMiddle::create() {
    auto* panel = new GamePKMiddle();
    if (!panel->initPanel()) {
        panel->release();
        return nullptr;
    }
    return engine::autoreleased(panel);
}

bool GamePKMiddle::initPanel() {
    using namespace versuslooks;
    if (engine::Sprite* frame = engine::Sprite::create("UI/vsIP5Frame.png")) {
        frame->setScale(kFrameScale);
        // The frame's lower edge lands on the panel's origin: a picture 500 high is drawn 400
        // high, so its middle goes to 200.
        frame->setPosition(0, frame->getContentSize().height * kFrameScale / 2);
        addChild(frame);
    }
    leftScore = label(this, "", kScoreSize, kRed);
    rightScore = label(this, "", kScoreSize, kRed);
    leftPortrait = portrait(this, kPortraitScale);
    rightPortrait = portrait(this, kPortraitScale);
    leftName = label(this, "", kNameSize, kRed);
    rightName = label(this, "", kNameSize, kRed);
    if (!leftScore || !rightScore || !leftName || !rightName) return false;
    // In both groups the name sits 50 under the portrait: 380 under 430, and 40 under 90.
    leftScore->setPosition(0, 325);
    rightScore->setPosition(0, 185);
    leftPortrait->setPosition(0, 430);
    rightPortrait->setPosition(0, 90);
    leftName->setPosition(0, 380);
    rightName->setPosition(0, 40);
    return true;
}

void GamePKMiddle::setPlayInfo(engine::Texture* left, const std::string& leftText,
                               engine::Texture* right, const std::string& rightText) {
    versuslooks::showWhole(leftPortrait.get(), left);
    versuslooks::showWhole(rightPortrait.get(), right);
    leftName->setString(leftText);
    rightName->setString(rightText);
}

void GamePKMiddle::setScore(int left, int right) {
    versuslooks::showNumber(leftScore.get(), left);
    versuslooks::showNumber(rightScore.get(), right);
}
