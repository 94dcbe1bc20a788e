/*
 * Changes a node's position, scale or rotation over time. Each start captures the node's current
 * value, and updates compute from that capture rather than from the previous frame, so rounding
 * does not build up and a start must come first. The absolute variants run the relative start,
 * then replace the change or the end value, and share the relative update. Relative actions
 * reverse by negating or inverting their amount.
 */
#include "engine/actions/TransformActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float progress) {
    getTarget()->setPosition(start_ + delta_ * progress);
}

MoveBy* MoveBy::reverse() const {
    return create(getDuration(), -delta_);
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out at each start, because it depends on where the node is then.
    delta_ = end_ - start_;
}

MoveBy* MoveTo::reverse() const {
    return noReverse();
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // A node at scale 2 with factor 1.5 ends at 3. The end is fixed here so that updates do not
    // multiply an already scaled value.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

void ScaleBy::update(float progress) {
    getTarget()->setScaleX(startX_ + (endX_ - startX_) * progress);
    getTarget()->setScaleY(startY_ + (endY_ - startY_) * progress);
}

ScaleBy* ScaleBy::reverse() const {
    // Factor 4 reverses to 0.25, which brings a scale of 8 back to 2.
    return create(getDuration(), 1 / factorX_, 1 / factorY_);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ScaleBy::startWithTarget(target);
    // In this class the factor fields hold the wanted scale itself, so the products from the base
    // call are overwritten.
    endX_ = factorX_;
    endY_ = factorY_;
}

ScaleBy* ScaleTo::reverse() const {
    return noReverse();
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float progress) {
    getTarget()->setRotation(start_ + delta_ * progress);
}

RotateBy* RotateBy::reverse() const {
    return create(getDuration(), -delta_);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // fmod keeps the sign and leaves less than a full turn; the corrections then bring it within
    // -180 to 180. From 350 to 10, -340 becomes 20, so the node ends at 370, the same heading as
    // 10. From 10 to 350, 340 becomes -20.
    float delta = std::fmod(end_ - start_, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    delta_ = delta;
}

RotateBy* RotateTo::reverse() const {
    return noReverse();
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float progress) {
    // Each hop is a parabola reaching `height` halfway through it.
    const float hop = std::fmod(progress * static_cast<float>(jumps_), 1.0f);
    // The factor 4 makes the peak equal the height, since hop * (1 - hop) is at most 0.25. With
    // two hops of height 50, progress 0.125 gives hop 0.25 and lift 37.5.
    const float lift = progress >= 1 ? 0 : height_ * 4 * hop * (1 - hop);
    getTarget()->setPosition(start_ + delta_ * progress + Vec2(0, lift));
}

JumpBy* JumpBy::reverse() const {
    // The height keeps its sign, so the way back also hops upwards.
    return create(getDuration(), -delta_, height_, jumps_);
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Replaces the empty delta given at construction, now that the base call has set the start.
    delta_ = end_ - start_;
}

JumpBy* JumpTo::reverse() const {
    return noReverse();
}

}  // namespace engine
