/*
 * Implements the scene tree: the ownership and order of children, cached transforms, entering and
 * leaving the running scene, and drawing. A parent holds its children through RefPtr, while a
 * child points back with a raw parent_ that is updated on adding, detaching and destruction.
 * Changes to order or geometry only set a dirty flag; the sort or the matrix is worked out at the
 * next use. Actions and timers live in the director's managers under the node's pointer, start
 * paused if the node is not running, and are resumed by onEnter. visit carries the world transform
 * and opacity down the tree.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Orders siblings added later in front of earlier ones with the same z-order.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

Scheduler& scheduler() {
    return Director::getInstance().getScheduler();
}
ActionManager& actions() {
    return Director::getInstance().getActionManager();
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Children can outlive this node when something else holds a reference, so their raw back
    // pointers must be cleared here.
    for (auto& child : children_) child->parent_ = nullptr;
    scheduler().unscheduleAll(this);
}

Node* Node::create() {
    return autoreleased(new Node());
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    if (child->parent_ || child == this) {
        Log::write("node: addChild of a node that already has a parent; ignored");
        return;
    }
    child->parent_ = this;
    child->zOrder_ = zOrder;
    // Leaving out the tag keeps one that was set on the child earlier with setTag.
    if (tag != kNoTag) child->tag_ = tag;
    child->arrival_ = nextArrival();
    children_.emplace_back(child);
    childrenDirty_ = true;
    // The child is linked and stored before it enters, so its onEnter can already use its parent.
    // A parent that is still in its transition passes on the second call later, from its own
    // onEnterTransitionDidFinish.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(std::size_t index, bool cleanup) {
    // This reference keeps the child alive through onExit, cleanup and the erase, even if the
    // vector held the last other one.
    RefPtr<Node> child = children_[index];
    // The child leaves the running scene while parent_ is still set, so its onExit can still reach
    // the parent.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have changed the children; find the child again before erasing.
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found != children_.end()) children_.erase(found);
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found != children_.end()) detachChild(found - children_.begin(), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    // A fresh arrival number puts the child in front of siblings with the same z-order, even when
    // zOrder is the value it already had.
    child->arrival_ = nextArrival();
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int zOrder) {
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

Node* Node::getChildByTag(int tag) const {
    // Searches in the stored order, which may not be sorted yet. With tag 7 on a child added at z
    // 5 and then on one at z 0, the first is found before a sort and the second after it.
    for (const auto& child : children_) {
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

const std::vector<RefPtr<Node>>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // Arrival numbers are unique, so a plain sort is stable in effect and allocates nothing.
    std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        // The z-order decides and arrival breaks ties: (z 1, arrival 4), (z 0, arrival 9), (z 1,
        // arrival 2) come out with arrivals 9, 2, 4.
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

void Node::setPosition(Vec2 position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    markTransformDirty();
}

void Node::setScaleX(float scale) {
    scaleX_ = scale;
    markTransformDirty();
}

void Node::setScaleY(float scale) {
    scaleY_ = scale;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect({0, 0}, contentSize_));
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    // With no rotation the exact 1 and 0 are used, which also spares the trigonometric calls.
    const float cosine = rotation_ == 0 ? 1.0f : std::cos(radians);
    const float sine = rotation_ == 0 ? 0.0f : std::sin(radians);
    const Vec2 anchor = getAnchorPointInPoints();
    // The pivot is where the anchor lands in the parent. For a 100 by 50 node at (0, 0) with
    // anchor (0.5, 0.5) and the anchor ignored, it is (50, 25); at scale 2 the translation becomes
    // 50 - 100 = -50 and 25 - 50 = -25, so the node grows about its centre.
    const Vec2 pivot = ignoreAnchor_ ? position_ + anchor : position_;
    // Scale, then turn clockwise (y up), about the anchor, which lands on `pivot`.
    transform_.a = scaleX_ * cosine;
    transform_.b = -scaleX_ * sine;
    transform_.c = scaleY_ * sine;
    transform_.d = scaleY_ * cosine;
    transform_.tx = pivot.x - (transform_.a * anchor.x + transform_.c * anchor.y);
    transform_.ty = pivot.y - (transform_.b * anchor.x + transform_.d * anchor.y);
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform result = getNodeToParentTransform();
    // Each ancestor's matrix is applied after the product so far, so a point climbs from this node
    // through its parent up to the root.
    for (const Node* p = parent_; p; p = p->parent_)
        result = p->getNodeToParentTransform().after(result);
    return result;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

void Node::onEnter() {
    // Set before the children enter, so a child that one of them adds to this node enters at once
    // through addChild.
    running_ = true;
    transitionFinished_ = false;
    // Starts the actions and timers that were added paused while the node was not running.
    resume();
    // A copy, because a child's onEnter may add or remove siblings.
    const std::vector<RefPtr<Node>> children = children_;
    for (const auto& child : children) {
        // Skips children of the copy that a sibling has since removed, and those that are already
        // running, so none enters twice.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    const std::vector<RefPtr<Node>> children = children_;
    for (const auto& child : children) {
        if (child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    // The node pauses itself and clears its flags before its children leave, so a child added to
    // it during their onExit does not enter.
    pause();
    running_ = false;
    transitionFinished_ = false;
    const std::vector<RefPtr<Node>> children = children_;
    for (const auto& child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllTimers();
    const std::vector<RefPtr<Node>> children = children_;
    for (const auto& child : children) child->cleanup();
}

Action* Node::runAction(Action* action) {
    // The last argument asks for a paused start when the node is not running; onEnter's resume
    // lets the action go.
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action && action->getTarget() == this) actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actions().numberOfRunningActionsInTarget(this);
}

void Node::schedule(const std::string& key, TimerCallback callback, TimerSpec spec) {
    scheduler().schedule(this, key, std::move(callback), spec, !running_);
}

void Node::scheduleOnce(const std::string& key, TimerCallback callback, float delay) {
    TimerSpec spec;
    spec.times = 1;
    spec.delay = delay;
    spec.interval = delay;
    schedule(key, std::move(callback), spec);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(this, key);
}

void Node::unscheduleAllTimers() {
    scheduler().unscheduleAll(this);
}

void Node::scheduleUpdate(int priority) {
    // The callback captures a raw this, so it must not outlive the node; the destructor's
    // unscheduleAll takes it out.
    scheduler().scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::pause() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

void Node::draw(RenderQueue&, const AffineTransform&, uint8_t) {}

// Expects the parent's world matrix and the opacity handed down to this node. An invisible node
// returns at once, which hides its whole subtree too.
void Node::visit(RenderQueue& queue, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    if (!visible_) return;
    const AffineTransform world = parentToWorld.after(getNodeToParentTransform());
    // The product is computed as int and rounded down: 128 under a parent at 128 gives 16384 / 255
    // = 64, and 255 leaves the other factor unchanged.
    const auto opacity = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    // Without cascading, the children get the opacity this node was given, so its own value
    // affects only its own drawing.
    const uint8_t childOpacity = cascadeOpacity_ ? opacity : parentOpacity;
    sortChildrenIfNeeded();
    std::size_t i = 0;
    // The sort above puts negative z-orders first, so this loop stops at the first child at 0 or
    // higher. The index carries on after draw, which places the node in front of the negative
    // children and behind the rest.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        children_[i]->visit(queue, world, childOpacity);
    }
    draw(queue, world, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(queue, world, childOpacity);
}

}  // namespace engine
