/*
 * Builds a picture's view sprite and runs its reactions as actions on that sprite, leaving the
 * box's own position and scale to the caller. setView stores the frames and the rest frame first,
 * then either makes the view or starts a swap. The swap's callback reads the stored rest frame at
 * its midpoint, so the frame must be set before the actions run. Without a view the reactions on
 * it do nothing.
 */
#include "pic/PicBox.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/Animate.h"
#include "level/StageConfig.h"
#include "pic/RandomSign.h"

namespace {
// How long each half of the swap takes, and the highlight's half swing.
constexpr float kSwapHalf = 0.6f;
constexpr float kSwingSeconds = 0.3f;
constexpr float kSwingDegrees = 30;
constexpr float kWrongSeconds = 0.5f;
constexpr float kAnimFrameSeconds = 0.2f;
}  // namespace

const PicFramesCache::Frames& PicBox::framesOf(const PicInfo* info) {
    static const PicFramesCache::Frames none;
    const PicFramesCache::Frames* frames = PicFramesCache::getInstance()->getFrames(info);
    return frames ? *frames : none;
}

PicBox* PicBox::create(const PicFramesCache::Frames& frames, bool tilt, float angle) {
    auto* box = new PicBox();
    box->setView(frames, tilt, angle);
    return engine::autoreleased(box);
}

// The queued callbacks capture this box as a plain pointer; if another owner keeps a sprite alive,
// its actions must not outlive the box.
PicBox::~PicBox() {
    if (view) view->stopAllActions();
    if (wrongMark) wrongMark->stopAllActions();
    removeAllChildren(true);
}

void PicBox::setView(const PicFramesCache::Frames& newFrames, bool tilt, float angle) {
    frames = newFrames;
    viewFrame = frames.empty() ? nullptr : frames.front();
    if (!view) {
        makeView(tilt, angle);
    } else {
        runSwap();
    }
}

// On failure the view stays null, so the next setView call tries to make it again with its own
// tilt and angle. Without tilt the angle is not applied; with tilt, 90 and a draw of -12 give 78
// degrees.
void PicBox::makeView(bool tilt, float angle) {
    view = viewFrame ? engine::Sprite::createWithSpriteFrame(viewFrame) : nullptr;
    if (!view) {
        ENGINE_ASSERT(false, "picbox view is NULL");
        return;
    }
    if (tilt) {
        const int extra = getRandomInt(1, 18);
        view->setRotation(angle + randomSign() * static_cast<float>(extra));
    }
    addChild(view);
}

// Stopping first ends the highlight swing and any unfinished swap. The picture then fades, spins
// and shrinks for 0.6 s, changes frame, and fades back in for 0.6 s at full scale. With an empty
// frame list the old picture returns.
void PicBox::runSwap() {
    using namespace engine;
    view->stopAllActions();
    view->runAction(FadeOut::create(kSwapHalf));
    view->runAction(RotateBy::create(kSwapHalf, 360 * randomSign()));
    view->runAction(Sequence::create(
        ScaleTo::create(kSwapHalf, 0.1f), CallFunc::create([this] { changeViewTexture(); }),
        Spawn::create(FadeIn::create(kSwapHalf), ScaleTo::create(0.01f, 1.0f))));
}

void PicBox::changeViewTexture() {
    if (!view) return;
    if (StageConfig::getInstance()->gameMode == ModeCoinBonus) {
        view->setVisible(false);
    } else if (viewFrame) {
        view->setSpriteFrame(viewFrame);
    }
}

bool PicBox::hitTest(const engine::Touch* touch) const {
    return touch && hitTestPoint(touch->getLocation());
}

bool PicBox::hitTestPoint(engine::Vec2 worldPoint) const {
    if (!view) return false;
    // The conversion undoes the turn and scale of the view and its parents, so the test is a plain
    // rectangle around the centre: an 80 x 40 view accepts -40 to 40 by -20 to 20.
    const engine::Vec2 local = view->convertToNodeSpaceAR(worldPoint);
    const engine::Size& size = view->getContentSize();
    return engine::Rect(-size.width / 2, -size.height / 2, size.width, size.height)
        .containsPoint(local);
}

void PicBox::showWrong() {
    using namespace engine;
    if (!wrongMark) {
        wrongMark = Sprite::create("UI/wrong.png");
        if (!wrongMark) return;
        wrongMark->setScale(0.8f);
        // Cancels the box's own turn so that the mark stands upright.
        wrongMark->setRotation(-getRotation());
        addChild(wrongMark, static_cast<int>(getChildrenCount()) - 1);
    }
    // A repeated call reuses the mark, but the first timer still removes it, and the removal
    // cleans up the later one.
    wrongMark->runAction(Sequence::create(DelayTime::create(kWrongSeconds),
                                          CallFunc::create([this] { hideWrong(); })));
}

void PicBox::hideWrong() {
    if (!wrongMark) return;
    // The local reference keeps the sprite alive while it is removed, since this can run from the
    // sprite's own action.
    engine::RefPtr<engine::Sprite> mark = std::move(wrongMark);
    mark->removeFromParent(true);
}

void PicBox::highLight() {
    using namespace engine;
    if (!view) return;
    view->runAction(
        RepeatForever::create(Sequence::create(RotateTo::create(kSwingSeconds, -kSwingDegrees),
                                               RotateTo::create(kSwingSeconds, kSwingDegrees))));
}

void PicBox::playAnim() {
    if (!view || frames.empty()) return;
    std::vector<engine::SpriteFrame*> raw;
    raw.reserve(frames.size());
    for (const auto& frame : frames) raw.push_back(frame.get());
    view->runAction(engine::Animate::create(engine::Animation::create(raw, kAnimFrameSeconds)));
}
