#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

// Moves the node by `delta` over the duration.
class MoveBy : public FiniteTimeAction {
public:
    // A move by `delta` over `duration` seconds.
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    [[nodiscard]] MoveBy* reverse() const override;

protected:
    MoveBy(float duration, Vec2 delta) : FiniteTimeAction(duration), delta_(delta) {}
    Vec2 start_;
    Vec2 delta_;
};

// Moves the node to `position` over the duration.
class MoveTo : public MoveBy {
public:
    // A move to `position` over `duration` seconds.
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    [[nodiscard]] MoveBy* reverse() const override;

private:
    MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), end_(position) {}
    Vec2 end_;
};

// Multiplies the node's scale by the factors over the duration.
class ScaleBy : public FiniteTimeAction {
public:
    // Multiplies both scales by `factor`, or each by its own factor.
    static ScaleBy* create(float duration, float factor) {
        return create(duration, factor, factor);
    }
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    [[nodiscard]] ScaleBy* reverse() const override;

protected:
    ScaleBy(float duration, float x, float y)
        : FiniteTimeAction(duration), factorX_(x), factorY_(y) {}
    float factorX_, factorY_;
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Scales the node to the given scale over the duration.
class ScaleTo : public ScaleBy {
public:
    // Scales both axes to `scale`, or each to its own scale.
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    [[nodiscard]] ScaleBy* reverse() const override;

private:
    ScaleTo(float duration, float x, float y) : ScaleBy(duration, x, y) {}
};

// Turns the node clockwise by `degrees` over the duration (negative turns counter-clockwise).
class RotateBy : public FiniteTimeAction {
public:
    // A turn by `degrees` over `duration` seconds.
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    [[nodiscard]] RotateBy* reverse() const override;

protected:
    RotateBy(float duration, float degrees) : FiniteTimeAction(duration), delta_(degrees) {}
    float start_ = 0;
    float delta_;
};

// Turns the node to `degrees` the short way round over the duration.
class RotateTo : public RotateBy {
public:
    // A turn to `degrees` over `duration` seconds.
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    [[nodiscard]] RotateBy* reverse() const override;

private:
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}
    float end_;
};

// Moves the node by `delta` in `jumps` parabolic hops of `height` over the duration.
class JumpBy : public FiniteTimeAction {
public:
    // `jumps` hops of `height` that end `delta` away.
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    [[nodiscard]] JumpBy* reverse() const override;

protected:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : FiniteTimeAction(duration), delta_(delta), height_(height), jumps_(jumps) {}
    Vec2 start_;
    Vec2 delta_;
    float height_;
    int jumps_;
};

// Jumps the node to `position` in `jumps` hops of `height` over the duration.
class JumpTo : public JumpBy {
public:
    // `jumps` hops of `height` that end at `position`.
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    [[nodiscard]] JumpBy* reverse() const override;

private:
    JumpTo(float duration, Vec2 position, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), end_(position) {}
    Vec2 end_;
};

}  // namespace engine
