/*
 * Builds a list of frames that excludes null entries, so code walking the list can use each frame
 * unchecked.
 */
#include "engine/render/Animation.h"

#include "engine/core/Log.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                             int loops) {
    auto* animation = new Animation(delayPerFrame, loops);
    animation->autorelease();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    return animation;
}

// A loop count below 1 is stored as 1, so passing 0 or -3 still plays the frames once.
Animation::Animation(float delay, int loops) : delay_(delay), loops_(loops < 1 ? 1 : loops) {}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        Log::write("Animation: a missing frame is skipped");
        return;
    }
    frames_.emplace_back(frame);
}

}  // namespace engine
