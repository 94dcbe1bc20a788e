/*
 * Scrolls a container node behind a clipped window by changing its position. Touches feed
 * `dragOffset_`, which is turned into a resisted position and a velocity; releasing the last
 * finger after a drag starts a glide, and a glide that ends past a limit starts an ease back.
 * Glide and ease share one scheduled `update`, which stops itself when neither flag is set. Offset
 * changes after setup go through `moveContent`, so the delegate hears of them.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// How long a bounce back or an animated offset change takes.
constexpr float kEaseSeconds = 0.15f;
// Speed kept per 1/60 s while gliding inside the limits, and past them.
constexpr float kGlideFriction = 0.95f;
constexpr float kOvershootFriction = 0.5f;
// Below this speed (units per 1/60 s) a glide stops.
constexpr float kStopSpeed = 1.0f;
// Part of a drag that moves the content while it is pulled past an end.
constexpr float kOvershootDrag = 0.5f;

// Keeps in `found` the last visible scroll view, in drawing order, whose window holds `point`.
void findScrollViewAt(Node* node, Vec2 point, ScrollView*& found) {
    // A hidden node ends the search for its whole subtree, so views below it are not found.
    if (!node->isVisible()) return;
    auto* view = dynamic_cast<ScrollView*>(node);
    if (view && Rect({0, 0}, view->getViewSize()).containsPoint(view->convertToNodeSpace(point))) {
        // Children are searched afterwards, so a nested view holding the point replaces this one.
        found = view;
    }
    for (const RefPtr<Node>& child : node->getChildren()) findScrollViewAt(child, point, found);
}
}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    auto* view = new ScrollView();
    view->initWithViewSize(viewSize, container);
    view->autorelease();
    return view;
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
    Layer::init();
    container_ = container ? container : Node::create();
    container_->setPosition(0, 0);
    addChild(container_);
    setViewSize(viewSize);
    setTouchMode(TouchMode::Targeted);
    // Lists take touches at the priority of menus, below any modal card.
    setTouchPriority(TouchPriority::Menu);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    setContentSize(size);
}

void ScrollView::setContainerSize(Size size) {
    container_->setContentSize(size);
    // Smaller content can leave the old offset outside the new limits. A bounceable view keeps its
    // offset here.
    if (!bounceable_) moveContent(clampToLimits(getContentOffset()));
}

Size ScrollView::getContainerSize() const {
    return container_->getContentSize();
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

Vec2 ScrollView::minContainerOffset() const {
    const Size content = getContainerSize();
    // For a view 100 high, content 300 high gives a lowest y of -200. Content 60 high gives 40,
    // which puts it at the top; narrow content stays at x = 0.
    return {std::min(0.0f, viewSize_.width - content.width * container_->getScaleX()),
            viewSize_.height - content.height * container_->getScaleY()};
}

Vec2 ScrollView::maxContainerOffset() const {
    // For short content this equals the lowest y, so it cannot scroll vertically. It also keeps
    // low <= high, which `std::clamp` requires.
    return {0, std::max(0.0f, minContainerOffset().y)};
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kEaseSeconds);
        return;
    }
    stopMoving();
    moveContent(bounceable_ ? offset : clampToLimits(offset));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    // A zero duration would make `update` divide by zero.
    if (seconds <= 0) {
        setContentOffset(offset, false);
        return;
    }
    // `update` looks at the glide first, so a glide left on would hold the ease back.
    gliding_ = false;
    easing_ = true;
    easeFrom_ = getContentOffset();
    easeTo_ = offset;
    easeElapsed_ = 0;
    easeDuration_ = seconds;
    startMoving();
}

void ScrollView::scrollByWheel(Vec2 steps) {
    stopMoving();
    // One step up gives y = -40: the container moves down and reveals what lies above.
    const Vec2 delta = restrictToDirection(Vec2(-steps.x, -steps.y) * kWheelStep);
    moveContent(clampToLimits(getContentOffset() + delta));
}

ScrollView* ScrollView::findAt(Vec2 worldPoint) {
    ScrollView* found = nullptr;
    if (Scene* scene = Director::getInstance().getRunningScene()) {
        findScrollViewAt(scene, worldPoint, found);
    }
    return found;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // A subclass may have kept an end from the base; such fingers are gone.
    std::erase_if(touches_, [](const RefPtr<Touch>& held) { return !held->isDown(); });
    if (!isVisibleInTree() || touches_.size() >= 2) return false;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    if (!Rect({0, 0}, viewSize_).containsPoint(point)) return false;
    touches_.emplace_back(touch);
    dragging_ = false;
    // Only the first finger stops the motion and starts a drag. A second one pauses dragging,
    // since moves are ignored while two are held.
    if (touches_.size() == 1) {
        stopMoving();
        startDrag(point);
        touchMoved_ = false;
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!isTracking(touch) || touches_.size() != 1) return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    const Vec2 moved = point - lastTouchPoint_;
    lastTouchPoint_ = point;
    // A finger that stays still does not count as a drag, so `isTouchMoved` can tell a tap from a
    // scroll.
    if (moved == Vec2()) return;
    touchMoved_ = true;
    dragging_ = true;
    dragOffset_ += restrictToDirection(moved);
    if (!bounceable_) dragOffset_ = clampToLimits(dragOffset_);
    const Vec2 inside = clampToLimits(dragOffset_);
    // With a limit of 0 and a drag offset of 40, the content moves to 20, half of the overshoot.
    const Vec2 target = inside + (dragOffset_ - inside) * kOvershootDrag;
    // The distance of the latest move becomes the glide's starting speed, read there as units per
    // 1/60 s.
    velocity_ = target - getContentOffset();
    moveContent(target);
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (!isTracking(touch)) return;
    // Read before `forgetTouch`, which changes the count.
    const bool glides = dragging_ && touches_.size() == 1;
    forgetTouch(touch);
    dragging_ = false;
    if (!touches_.empty()) {
        // The drag restarts at the remaining finger's position; measuring from the old point would
        // make the content jump.
        startDrag(convertToNodeSpace(touches_.front()->getLocation()));
        return;
    }
    if (glides) {
        gliding_ = true;
        startMoving();
    } else {
        springBack();
    }
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (!isTracking(touch)) return;
    forgetTouch(touch);
    dragging_ = false;
    if (touches_.empty()) {
        springBack();
    } else {
        startDrag(convertToNodeSpace(touches_.front()->getLocation()));
    }
}

void ScrollView::onExit() {
    touches_.clear();
    dragging_ = false;
    stopMoving();
    if (updating_) {
        updating_ = false;
        unscheduleUpdate();
    }
    Layer::onExit();
}

void ScrollView::update(float dt) {
    if (gliding_) {
        // Converts seconds to steps of 1/60 s, the unit of the velocity and friction.
        glide(dt * 60);
    } else if (easing_) {
        easeElapsed_ += dt;
        const float t = std::min(1.0f, easeElapsed_ / easeDuration_);
        // Starts fast and slows down: halfway through the time, 0.75 of the way is done.
        const float eased = 1 - (1 - t) * (1 - t);
        // Cleared before moving, because the delegate may start a new ease from its callback and
        // that must stay on.
        if (t >= 1) easing_ = false;
        moveContent(easeFrom_ + (easeTo_ - easeFrom_) * eased);
    }
    // Checked after the step, since a glide that just ended may have started an ease that still
    // needs updates.
    if (!isMoving() && updating_) {
        updating_ = false;
        unscheduleUpdate();
    }
}

void ScrollView::visit(RenderQueue& queue, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity) {
    if (!isVisible()) return;
    const AffineTransform world = parentToWorld.after(getNodeToParentTransform());
    // The clip is pushed in world coordinates before the children are drawn and popped after them,
    // so it does not reach later nodes.
    queue.pushClip(world.applyToRect(Rect({0, 0}, viewSize_)));
    Layer::visit(queue, parentToWorld, parentOpacity);
    queue.popClip();
}

void ScrollView::didScroll() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

bool ScrollView::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool ScrollView::isTracking(const Touch* touch) const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [&](const RefPtr<Touch>& held) { return held.get() == touch; });
}

Vec2 ScrollView::clampToLimits(Vec2 offset) const {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

Vec2 ScrollView::restrictToDirection(Vec2 delta) const {
    switch (direction_) {
        case ScrollDirection::Horizontal:
            return {delta.x, 0};
        case ScrollDirection::Vertical:
            return {0, delta.y};
        case ScrollDirection::Both:
            break;
    }
    return delta;
}

void ScrollView::moveContent(Vec2 offset) {
    // An unchanged offset sends no notice.
    if (offset == getContentOffset()) return;
    container_->setPosition(offset);
    didScroll();
}

void ScrollView::startDrag(Vec2 point) {
    lastTouchPoint_ = point;
    const Vec2 offset = getContentOffset();
    const Vec2 inside = clampToLimits(offset);
    // Reverses the drag resistance: content resting 20 past a limit gives a drag offset of 40,
    // which maps back to 20, so catching it mid-bounce causes no jump.
    dragOffset_ = inside + (offset - inside) / kOvershootDrag;
}

void ScrollView::forgetTouch(const Touch* touch) {
    std::erase_if(touches_, [&](const RefPtr<Touch>& held) { return held.get() == touch; });
}

void ScrollView::stopMoving() {
    // The update stays scheduled; its next run finds both flags off and unschedules itself.
    gliding_ = false;
    easing_ = false;
    velocity_ = {};
}

void ScrollView::startMoving() {
    if (updating_) return;
    updating_ = true;
    scheduleUpdate();
}

void ScrollView::glide(float frames) {
    const Vec2 offset = getContentOffset();
    const bool overshooting = clampToLimits(offset) != offset;
    // The power makes slowing independent of frame rate: two steps inside the limits keep 0.95 *
    // 0.95 = 0.9025 of the speed.
    velocity_ = velocity_ * std::pow(overshooting ? kOvershootFriction : kGlideFriction, frames);
    Vec2 next = offset + velocity_ * frames;
    if (!bounceable_) next = clampToLimits(next);
    moveContent(next);
    if (velocity_.length() < kStopSpeed) {
        gliding_ = false;
        velocity_ = {};
        springBack();
    }
}

void ScrollView::springBack() {
    const Vec2 inside = clampToLimits(getContentOffset());
    // Content within its limits stays where it stopped.
    if (inside != getContentOffset()) setContentOffsetInDuration(inside, kEaseSeconds);
}

}  // namespace engine
