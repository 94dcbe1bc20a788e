/*
 * Maps an action's progress to a frame index and shows that frame on a sprite. Starting finds the
 * sprite and keeps its current frame if the animation wants it restored. Updates then change the
 * frame only when the index moves, and stopping puts the kept frame back and forgets the sprite.
 */
#include "engine/render/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        Log::write("Animate: no animation to play");
        return nullptr;
    }
    auto* action = new Animate(animation);
    action->autorelease();
    return action;
}

// The length is fixed here: 4 frames of 0.1 s played twice give 0.8 s, and later changes to the
// animation do not alter it.
Animate::Animate(Animation* animation)
    : FiniteTimeAction(animation->getDuration() * static_cast<float>(animation->getLoops())),
      animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    // No index equals -1, so the first update sets a frame even when that is frame 0.
    shownIndex_ = -1;
    if (!sprite_) {
        Log::write("Animate: the target is not a sprite");
        return;
    }
    original_ = animation_->getRestoreOriginalFrame() ? sprite_->getSpriteFrame() : nullptr;
}

void Animate::update(float progress) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const int count = static_cast<int>(frames.size());
    const int loops = animation_->getLoops();
    // Frame i of a play is shown from i / count of it on; the end shows the last frame.
    const int step = static_cast<int>(std::floor(progress * static_cast<float>(count * loops)));
    // With 4 frames and 2 loops, progress 0.5 gives step 4, which is index 0 of the second play.
    // Progress 1 gives step 8, cut to 7, which is index 3.
    const int index = std::min(step, count * loops - 1) % count;
    if (index == shownIndex_) return;
    shownIndex_ = index;
    sprite_->setSpriteFrame(frames[index]);
}

void Animate::stop() {
    if (sprite_ && original_) sprite_->setSpriteFrame(original_);
    sprite_ = nullptr;
    original_ = nullptr;
    FiniteTimeAction::stop();
}

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it) {
        frames.push_back(it->get());
    }
    Animation* backwards =
        Animation::create(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    backwards->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(backwards);
}

}  // namespace engine
