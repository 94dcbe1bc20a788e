// The touch half of the field: press, tap, drag with overshoot and spring-back, the jostle of
// an empty tap and the touch ring.
#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "pic/PicBox.h"
#include "pic/PicWorld.h"

namespace {
// The jostle: pictures closer than this move; how far they move.
constexpr float kJostleReach = 100;
constexpr float kJostleRatioCap = 0.4f;
constexpr float kJostleRatioFloor = 0.1f;
constexpr float kJostleLeast = 8;
constexpr int kJostleTag = 0x10571e;
// The ring: grows, vanishes, grows again and hides.
constexpr float kRingSeconds = 0.8f;
}  // namespace

engine::Vec2 PicWorld::fieldPointOf(const engine::Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

bool PicWorld::inTouchRect(engine::Vec2 fieldPoint) const {
    return touchRect.containsPoint(fieldPoint);
}

engine::Touch* PicWorld::followedIn(const std::vector<engine::Touch*>& touches) const {
    if (!touchInside) return nullptr;
    for (engine::Touch* touch : touches) {
        if (touch->getId() == followedTouch) return touch;
    }
    return nullptr;
}

void PicWorld::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    engine::Touch* touch = nullptr;
    engine::Vec2 point;
    for (engine::Touch* candidate : touches) {
        point = fieldPointOf(candidate);
        if (inTouchRect(point)) {
            touch = candidate;
            break;
        }
    }
    // Fingers elsewhere (on the HUD, or on the other half of a versus match) leave the gesture
    // in progress alone.
    if (!touch) return;
    // A newer finger on the field takes it over: the player tapping with a second finger while
    // the first rests on the screen means the second. The first finger's gesture ends as if
    // it had been cancelled.
    if (touchInside) cancelGesture();
    touchInside = true;
    followedTouch = touch->getId();

    selectedBox = nullptr;
    for (const auto& child : picsLayer->getChildren()) {
        auto* box = dynamic_cast<PicBox*>(child.get());
        if (box && box->hitTest(touch)) {
            selectedBox = box;
            box->setScale(PicBox::kPressedScale);
            break;
        }
    }
    if (!selectedBox) jostle(touch->getLocation());

    stopSpringBack();
    const engine::Vec2 ring = effectLayer->convertToNodeSpace(touch->getLocation());
    showCircle(ring.x, ring.y);

    touchStartX = lastTouchX = point.x;
    if (!isBouncing) startPicsX = picsLayer->getPositionX();
    isDragging = false;
}

void PicWorld::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    const engine::Touch* touch = followedIn(touches);
    if (!touch) return;
    const engine::Vec2 point = fieldPointOf(touch);
    if (!inTouchRect(point)) return;

    const float delta = (point.x - lastTouchX) * moveSpeed;
    const float x = std::clamp(picsLayer->getPositionX() + delta, minX - overDrag, maxX + overDrag);
    setPicsX(x);
    isDragging = static_cast<int>(std::fabs(touchStartX - point.x)) > kTapSlop;
    if (isDragging && selectedBox) selectedBox->setScale(PicBox::kRestScale);
    lastTouchX = point.x;
}

void PicWorld::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    const engine::Touch* touch = followedIn(touches);
    if (!touch) return;
    endGesture();
    if (isDragging || !selectedBox) return;
    if (!inTouchRect(fieldPointOf(touch))) {
        releaseSelectedBox();
        return;
    }
    engine::RefPtr<PicBox> clicked = selectedBox;
    releaseSelectedBox();
    if (clickHandler) clickHandler(clicked.get());
}

void PicWorld::endGesture() {
    touchInside = false;
    // A tap that cut a spring-back short lets it run again, so the field never stays past its
    // end; and a tap may have moved the field by up to 10 units, which is counted too, so the
    // offset always matches where the pictures are.
    const float x = picsLayer->getPositionX();
    if (x < minX || x > maxX) {
        springBack(x < minX ? minX : maxX);
    } else {
        countScroll();
        isBouncing = false;
    }
}

void PicWorld::cancelGesture() {
    endGesture();
    if (selectedBox) releaseSelectedBox();
}

void PicWorld::countScroll() {
    scrollOffset += picsLayer->getPositionX() - startPicsX;
    startPicsX = picsLayer->getPositionX();
}

void PicWorld::springBack(float limit) {
    using namespace engine;
    isBouncing = true;
    picsLayer->runAction(
        Sequence::create(MoveTo::create(kSpringSeconds, {limit, picsLayer->getPositionY()}),
                         CallFunc::create([this] { picsMoveCallback(); })));
    effectLayer->runAction(MoveTo::create(kSpringSeconds, {limit, effectLayer->getPositionY()}));
}

void PicWorld::stopSpringBack() {
    picsLayer->stopAllActions();
    effectLayer->stopAllActions();
}

void PicWorld::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
    if (followedIn(touches)) cancelGesture();
}

void PicWorld::releaseSelectedBox() {
    selectedBox->setScale(PicBox::kRestScale);
    selectedBox = nullptr;
}

void PicWorld::picsMoveCallback() {
    isBouncing = false;
    countScroll();
}

void PicWorld::jostle(engine::Vec2 worldPoint) {
    using namespace engine;
    const Vec2 tap = picsLayer->convertToNodeSpace(worldPoint);
    const float half = static_cast<float>(dragRange / 2);
    for (const auto& child : picsLayer->getChildren()) {
        auto* box = dynamic_cast<PicBox*>(child.get());
        if (!box) continue;
        const Vec2 home = box->getRestPosition();
        const float distance = tap.distance(home);
        const float ratio =
            distance > 0 ? std::min(kJostleReach / distance, kJostleRatioCap) : kJostleRatioCap;
        if (ratio <= kJostleRatioFloor) continue;
        const Vec2 direction = distance > 0 ? (home - tap) * (1 / distance) : Vec2();
        const Vec2 away = direction * std::max(10 * ratio, kJostleLeast);
        const float seconds = half > 0 ? distance / half : 0;
        // A jostle still running is cut short at rest, so repeated taps never shift a picture.
        box->stopActionByTag(kJostleTag);
        box->setPosition(home);
        Action* shake = Sequence::create(
            MoveBy::create(seconds, away), MoveBy::create(seconds, -away),
            MoveBy::create(seconds, away * 0.5f), MoveBy::create(seconds, away * -0.5f));
        shake->setTag(kJostleTag);
        box->runAction(shake);
    }
}

void PicWorld::showCircle(float x, float y) {
    using namespace engine;
    if (!findCircle) {
        findCircle = Sprite::create("effect/find.png");
        if (!findCircle) return;
        effectLayer->addChild(findCircle);
    }
    findCircle->stopAllActions();
    findCircle->setScale(0.01f);
    findCircle->setVisible(true);
    findCircle->setPosition(x, y);
    findCircle->runAction(Sequence::create(ScaleTo::create(kRingSeconds, 1.4f),
                                           ScaleTo::create(0, 0),
                                           ScaleTo::create(kRingSeconds, 1.0f), Hide::create()));
}
