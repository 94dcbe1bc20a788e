#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// A sequence of sprite frames, each shown for the same delay, played a number of times.
class Animation : public Ref {
public:
    // An animation of `frames` (null entries are skipped with a log line), `delayPerFrame`
    // seconds each, played `loops` times.
    [[nodiscard]] static Animation* create(const std::vector<SpriteFrame*>& frames,
                                           float delayPerFrame, int loops = 1);

    // Appends one frame.
    void addSpriteFrame(SpriteFrame* frame);
    // The frames in playing order.
    [[nodiscard]] const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    // Seconds each frame is shown.
    [[nodiscard]] float getDelayPerUnit() const { return delay_; }
    void setDelayPerUnit(float delay) { delay_ = delay; }
    // Times the frames are played.
    [[nodiscard]] int getLoops() const { return loops_; }
    void setLoops(int loops) { loops_ = loops; }
    // Whether the sprite gets its frame from before the animation back when it ends.
    [[nodiscard]] bool getRestoreOriginalFrame() const { return restoreOriginal_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginal_ = restore; }
    // Length of one play in seconds.
    [[nodiscard]] float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

private:
    Animation(float delay, int loops);

    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_;
    int loops_;
    bool restoreOriginal_ = false;
};

}  // namespace engine
