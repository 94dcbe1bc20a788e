#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

// Changes the node's opacity from its current value to `opacity` over the duration.
class FadeTo : public FiniteTimeAction {
public:
    // A fade to `opacity` over `duration` seconds.
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    FadeTo(float duration, uint8_t opacity) : FiniteTimeAction(duration), end_(opacity) {}
    uint8_t start_ = 255;
    uint8_t end_;
};

// Fades the node in: opacity from 0 to 255 over the duration.
class FadeIn : public FadeTo {
public:
    // A fade in over `duration` seconds.
    static FadeIn* create(float duration);
    void startWithTarget(Node* target) override;
    [[nodiscard]] FiniteTimeAction* reverse() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades the node out: opacity from 255 to 0 over the duration.
class FadeOut : public FadeTo {
public:
    // A fade out over `duration` seconds.
    static FadeOut* create(float duration);
    void startWithTarget(Node* target) override;
    [[nodiscard]] FiniteTimeAction* reverse() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Hides and shows the node `times` times over the duration, and leaves it as visible as it was
// at the start when it runs to its end. Stopped early, it leaves the visibility as it is, so a
// node hidden and then stopped stays hidden.
class Blink : public FiniteTimeAction {
public:
    // `times` blinks over `duration` seconds (at least one).
    static Blink* create(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    [[nodiscard]] Blink* reverse() const override;

private:
    Blink(float duration, int times) : FiniteTimeAction(duration), times_(times > 0 ? times : 1) {}
    int times_;
    bool wasVisible_ = true;
};

}  // namespace engine
