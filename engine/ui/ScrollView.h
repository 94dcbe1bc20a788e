#pragma once

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {

class ScrollView;

// Which ways a scroll view moves its content.
enum class ScrollDirection { Horizontal, Vertical, Both };

// Hears about a scroll view's movements.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    // The content moved (by a drag, the glide after it, a bounce back or a new offset).
    virtual void scrollViewDidScroll(ScrollView* /*view*/) {}
};

// A window of `viewSize` onto a larger container node that the player drags. Only what lies
// inside the window is drawn. On release the content glides on and slows down; content pulled
// past its ends springs back when the view is bounceable. The container's position is the
// content offset: (0, 0) puts the container's bottom-left corner at the view's. It takes one
// or two fingers at `TouchPriority::Menu` and swallows them.
class ScrollView : public Layer {
public:
    // A new autoreleased view; a container node is made when none is given.
    static ScrollView* create(Size viewSize, Node* container = nullptr);

    // The size of the visible window; also the view's content size.
    void setViewSize(Size size);
    [[nodiscard]] Size getViewSize() const { return viewSize_; }
    // The node that holds the scrolled content.
    [[nodiscard]] Node* getContainer() const { return container_.get(); }
    // Sets the size of the scrolled content (the container's content size).
    void setContainerSize(Size size);
    [[nodiscard]] Size getContainerSize() const;

    // Moves the content; pulled back inside its limits unless bounceable. With `animated` it
    // eases there in 0.15 s.
    void setContentOffset(Vec2 offset, bool animated = false);
    // Eases the content to `offset` over `seconds`.
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    [[nodiscard]] Vec2 getContentOffset() const;
    // The lowest offset that still shows no space past the content's far end.
    [[nodiscard]] Vec2 minContainerOffset() const;
    // The highest offset that still shows no space before the content's start. Content shorter
    // than the view sits at the top.
    [[nodiscard]] Vec2 maxContainerOffset() const;

    // Which ways a drag moves the content (both at first).
    void setDirection(ScrollDirection direction) { direction_ = direction; }
    [[nodiscard]] ScrollDirection getDirection() const { return direction_; }
    // Whether the content may be pulled past its ends and spring back (true at first).
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    [[nodiscard]] bool isBounceable() const { return bounceable_; }
    // Who hears about scrolling; not owned.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    [[nodiscard]] ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Design units the content moves for one step of a mouse wheel.
    static constexpr float kWheelStep = 40;
    // Scrolls by mouse-wheel steps (positive y: away from the user, showing what lies above;
    // positive x: showing what lies to the right), staying inside the limits.
    void scrollByWheel(Vec2 steps);
    // The top-most visible scroll view of the running scene whose window holds the world point,
    // or null.
    [[nodiscard]] static ScrollView* findAt(Vec2 worldPoint);

    // Whether a finger is dragging the content now.
    [[nodiscard]] bool isDragging() const { return dragging_; }
    // Whether the current (or last) touch has moved since it began.
    [[nodiscard]] bool isTouchMoved() const { return touchMoved_; }
    // Number of fingers the view is tracking (at most two).
    [[nodiscard]] std::size_t getTouchCount() const { return touches_.size(); }
    // Whether `touch` is one of the fingers the view tracks.
    [[nodiscard]] bool isTracking(const Touch* touch) const;
    // Whether the content is gliding or easing to an offset.
    [[nodiscard]] bool isMoving() const { return gliding_ || easing_; }

    // Claims touches that begin inside the window while the view and its ancestors are visible.
    bool onTouchBegan(Touch* touch) override;
    // Drags the content with a single finger.
    void onTouchMoved(Touch* touch) override;
    // Lets the content glide on after a drag.
    void onTouchEnded(Touch* touch) override;
    // Forgets the touch; springs back if pulled past an end.
    void onTouchCancelled(Touch* touch) override;

    // Forgets the touches and stops moving.
    void onExit() override;
    // Runs the glide and the easing.
    void update(float dt) override;
    // Draws the content clipped to the window.
    void visit(RenderQueue& queue, const AffineTransform& parentToWorld,
               uint8_t parentOpacity) override;

protected:
    ScrollView() = default;
    // Sets up the view; a container is made when none is given.
    bool initWithViewSize(Size viewSize, Node* container);
    // Called whenever the offset changed; tells the delegate.
    virtual void didScroll();

private:
    [[nodiscard]] bool isVisibleInTree() const;
    [[nodiscard]] Vec2 clampToLimits(Vec2 offset) const;
    [[nodiscard]] Vec2 restrictToDirection(Vec2 delta) const;
    void moveContent(Vec2 offset);
    // Follows a finger from `point` on, from where the content is now.
    void startDrag(Vec2 point);
    void forgetTouch(const Touch* touch);
    void stopMoving();
    void startMoving();
    void glide(float frames);
    void springBack();

    RefPtr<Node> container_;
    Size viewSize_;
    ScrollDirection direction_ = ScrollDirection::Both;
    bool bounceable_ = true;
    ScrollViewDelegate* delegate_ = nullptr;

    std::vector<RefPtr<Touch>> touches_;
    Vec2 lastTouchPoint_;
    // Where the content would be if it followed the finger without resistance past its ends.
    Vec2 dragOffset_;
    Vec2 velocity_;
    bool dragging_ = false;
    bool touchMoved_ = false;
    bool gliding_ = false;
    bool easing_ = false;
    bool updating_ = false;
    Vec2 easeFrom_;
    Vec2 easeTo_;
    float easeElapsed_ = 0;
    float easeDuration_ = 0;
};

}  // namespace engine
