#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Animation.h"

namespace engine {

class Sprite;

// Plays an animation on a sprite: each frame is shown for the animation's delay, in order.
class Animate : public FiniteTimeAction {
public:
    // An action playing `animation`; null with a log line when there is none.
    [[nodiscard]] static Animate* create(Animation* animation);
    // Logs and does nothing on a target that is not a sprite.
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    // Puts the sprite's first frame back when the animation asks for it.
    void stop() override;
    // The frames played backwards.
    [[nodiscard]] Animate* reverse() const override;
    // The animation played.
    [[nodiscard]] Animation* getAnimation() const { return animation_.get(); }

private:
    explicit Animate(Animation* animation);

    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    RefPtr<SpriteFrame> original_;
    int shownIndex_ = -1;
};

}  // namespace engine
