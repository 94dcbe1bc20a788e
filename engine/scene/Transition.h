#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene change through a colour: the old scene fades into `color` over the first half of the
// duration, then the new scene fades in from it. The old scene leaves (`onExit`) at the middle,
// when the new one enters; the new one gets `onEnterTransitionDidFinish` at the end, when it
// takes the transition's place on the stack. Pass it to `replaceScene` or `pushScene`. It plays
// on while the director is paused.
class TransitionFade : public Scene {
public:
    // A fade of `duration` seconds to `scene`; nullptr (with a log line) without a scene.
    static TransitionFade* create(float duration, Scene* scene, Color3B color = Color3B::black());

    // The scene shown at the end.
    [[nodiscard]] Scene* getInScene() const { return in_.get(); }
    // Length in seconds.
    [[nodiscard]] float getDuration() const { return duration_; }

    void visit(RenderQueue& queue, const AffineTransform& parentToWorld,
               uint8_t parentOpacity) override;

private:
    friend class Director;

    TransitionFade(float duration, Scene* scene, Color3B color);
    // Called by the director when the transition becomes the running scene.
    void begin(Scene* out, bool cleanupOut);
    // Moves the transition on by `dt` seconds; the director calls it once per frame, also
    // while paused, since a scene change is not a timer.
    void advance(float dt);
    // Jumps to the end at once.
    void finishNow();
    void swapScenes();
    [[nodiscard]] uint8_t overlayOpacity() const;

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    Color3B color_;
    float duration_;
    float elapsed_ = 0;
    bool cleanupOut_ = false;
    bool swapped_ = false;
    bool finished_ = false;
};

}  // namespace engine
