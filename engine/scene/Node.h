#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/sched/Scheduler.h"

namespace engine {

class Action;
class RenderQueue;

// An element of the scene tree: a transform (position of the anchor point, anchor, scale,
// clockwise rotation in degrees), a content size, visibility, opacity and colour, children
// ordered by z-order (ties keep the order in which they were added), and the actions and timers
// that run on it while it is in the running scene.
//
// A plain node has anchor (0, 0). Scenes and layers keep anchor (0.5, 0.5) as the pivot of
// scale and rotation but are positioned by their bottom-left corner
// (`setIgnoreAnchorPointForPosition(true)`).
class Node : public Ref {
public:
    // The tag of a node that has none.
    static constexpr int kNoTag = -1;

    // A new autoreleased empty node.
    static Node* create();

    // Adds `child` in front of siblings with a lower or equal z-order; ignored (with a log line)
    // when it already has a parent.
    void addChild(Node* child, int zOrder = 0, int tag = kNoTag);
    // Detaches `child`; with `cleanup` its actions and timers (and its subtree's) are stopped.
    void removeChild(Node* child, bool cleanup = true);
    // Detaches the first child with `tag`; harmless when there is none.
    void removeChildByTag(int tag, bool cleanup = true);
    // Detaches every child.
    void removeAllChildren(bool cleanup = true);
    // Detaches this node from its parent; harmless when it has none.
    void removeFromParent(bool cleanup = true);
    // Moves `child` to `zOrder`, behind nothing it was added after.
    void reorderChild(Node* child, int zOrder);
    // The first child with `tag`, or nullptr.
    [[nodiscard]] Node* getChildByTag(int tag) const;
    // The children in drawing order once sorted (lowest z-order first).
    [[nodiscard]] const std::vector<RefPtr<Node>>& getChildren() const;
    // Number of children.
    [[nodiscard]] std::size_t getChildrenCount() const { return children_.size(); }
    // The parent, or nullptr.
    [[nodiscard]] Node* getParent() const { return parent_; }

    // The number that `getChildByTag` and `removeChildByTag` look for.
    [[nodiscard]] int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // The drawing order among siblings: higher in front.
    [[nodiscard]] int getLocalZOrder() const { return zOrder_; }
    // Same as the parent's `reorderChild`; just sets the value when there is no parent.
    void setLocalZOrder(int zOrder);

    // Where the anchor point (or the bottom-left corner, see below) sits in the parent.
    [[nodiscard]] Vec2 getPosition() const { return position_; }
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    // The two coordinates of the position.
    [[nodiscard]] float getPositionX() const { return position_.x; }
    [[nodiscard]] float getPositionY() const { return position_.y; }
    // The anchor as a fraction of the content size: (0, 0) bottom left, (1, 1) top right. It
    // is the point that the position places and the pivot of scale and rotation.
    [[nodiscard]] Vec2 getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 anchor);
    // The anchor in the node's own units.
    [[nodiscard]] Vec2 getAnchorPointInPoints() const;
    // Whether the position names the bottom-left corner instead of the anchor.
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    // The size of the node's own rectangle before scaling, in its own units.
    [[nodiscard]] const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& size);
    // Horizontal and vertical scale factors (1 at first).
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }
    // The x scale; meaningful when both scales are the same.
    [[nodiscard]] float getScale() const { return scaleX_; }
    // Sets both scales, or one of them.
    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    // Clockwise, in degrees.
    [[nodiscard]] float getRotation() const { return rotation_; }
    void setRotation(float degrees);
    // The content rectangle in the parent's units.
    [[nodiscard]] Rect getBoundingBox() const;

    // Whether the node and its subtree are drawn (true at first).
    [[nodiscard]] bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    // 0 (transparent) to 255; multiplied into the children's opacity when drawn.
    [[nodiscard]] uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    // Whether the opacity passes on to the children (true at first); a see-through veil turns
    // it off so the dialog drawn on it stays solid.
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool cascade) { cascadeOpacity_ = cascade; }
    // The tint that subclasses draw with (white at first).
    [[nodiscard]] const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& color) { color_ = color; }

    // Maps the node's own units to its parent's (cached until a geometry setter runs).
    [[nodiscard]] const AffineTransform& getNodeToParentTransform() const;
    // Maps the node's own units to world (design) units.
    [[nodiscard]] AffineTransform getNodeToWorldTransform() const;
    // Maps world (design) units to the node's own units.
    [[nodiscard]] AffineTransform getWorldToNodeTransform() const;
    // A world point in the node's units (origin at its bottom-left corner).
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    // A point of the node in world units.
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // A world point relative to the node's anchor.
    [[nodiscard]] Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;

    // Whether the node is part of the running scene.
    [[nodiscard]] bool isRunning() const { return running_; }
    // Called when the node joins the running scene; overrides must call the base first.
    virtual void onEnter();
    // Called when the transition that showed the node has finished (at once without one).
    virtual void onEnterTransitionDidFinish();
    // Called when the node leaves the running scene; overrides must call the base.
    virtual void onExit();
    // Stops the actions and timers of the node and its subtree.
    virtual void cleanup();

    // Starts `action` on this node and returns it; it waits while the node is not running.
    Action* runAction(Action* action);
    // Stops every action of this node.
    void stopAllActions();
    // Stops `action` if it runs on this node.
    void stopAction(Action* action);
    // Stops the first action of this node with `tag`; harmless when there is none.
    void stopActionByTag(int tag);
    // The first running action of this node with `tag`, or nullptr.
    [[nodiscard]] Action* getActionByTag(int tag) const;
    // Number of actions running (or waiting) on this node.
    [[nodiscard]] std::size_t getNumberOfRunningActions() const;

    // Adds (or replaces) the timer `key` of this node; it waits while the node is not running.
    void schedule(const std::string& key, TimerCallback callback, TimerSpec spec = {});
    // A timer `key` that fires once after `delay` seconds.
    void scheduleOnce(const std::string& key, TimerCallback callback, float delay);
    // Removes the timer `key`; harmless when there is none.
    void unschedule(const std::string& key);
    // Whether the timer `key` is live.
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    // Removes every timer and the per-frame update.
    void unscheduleAllTimers();
    // Calls `update` on every frame; a lower priority runs first.
    void scheduleUpdate(int priority = 0);
    // Stops the per-frame update; harmless when there is none.
    void unscheduleUpdate();
    // The per-frame hook of `scheduleUpdate`; runs on the main thread before drawing.
    virtual void update(float dt);
    // Stops the clock of this node's timers and actions (not its children's).
    void pause();
    // Lets this node's timers and actions run again.
    void resume();

    // Adds the node's own quads; `nodeToWorld` and `displayedOpacity` include the ancestors'.
    // Must not change the tree. Draws nothing by default.
    virtual void draw(RenderQueue& queue, const AffineTransform& nodeToWorld,
                      uint8_t displayedOpacity);
    // Draws a visible node's subtree: children with negative z-order, the node, the rest.
    virtual void visit(RenderQueue& queue, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity);

protected:
    Node();
    ~Node() override;

    // The sorted-children flag is set; sorting happens before the next use.
    void sortChildrenIfNeeded() const;
    // Whether `onEnterTransitionDidFinish` has run since the last `onEnter`.
    [[nodiscard]] bool hasEnterTransitionFinished() const { return transitionFinished_; }

private:
    void detachChild(std::size_t index, bool cleanup);
    void markTransformDirty() { transformDirty_ = true; }

    Node* parent_ = nullptr;
    mutable std::vector<RefPtr<Node>> children_;
    mutable bool childrenDirty_ = false;
    int tag_ = kNoTag;
    int zOrder_ = 0;
    uint64_t arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    Color3B color_;

    bool running_ = false;
    bool transitionFinished_ = false;
};

}  // namespace engine
