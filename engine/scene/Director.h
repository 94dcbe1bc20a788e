#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/core/RefPtr.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/DesignView.h"
#include "engine/sched/Scheduler.h"

namespace engine {

class Renderer;
class Scene;
class TransitionFade;

// The process-wide frame loop: the scene stack, the running scene, pause and end, the design
// resolution and the frame interval. The host calls `stepFrame` once per frame interval and
// feeds touches and keys between frames.
//
// Scene changes (run, replace, push, pop) change the stack at once, and the scene on top
// becomes the running scene at the next frame: the old one gets `onExit` (and `cleanup` unless
// it is still on the stack), the new one `onEnter` and `onEnterTransitionDidFinish`. A scene
// dropped from the stack while it is not running (one covered by a pushed scene) gets `cleanup`
// at once. Fingers that go down between a change and that frame reach nobody: they were aimed
// at a screen that is already leaving, whose buttons must not act again. While a transition
// plays, touches are cancelled and not dispatched.
class Director {
public:
    // The one director.
    static Director& getInstance();

    // Shows `scene` first; the same as `replaceScene` once a scene runs.
    void runWithScene(Scene* scene);
    // Puts `scene` in place of the top of the stack.
    void replaceScene(Scene* scene);
    // Puts `scene` over the running one, which is kept (without cleanup) until popped.
    void pushScene(Scene* scene);
    // Goes back to the scene under the top; harmless (with a log line) on the last scene.
    void popScene();
    // Goes back to the first scene of the stack, dropping every scene above it.
    void popToRootScene();
    // The scene being shown (a transition while one plays), or nullptr.
    [[nodiscard]] Scene* getRunningScene() const;
    // Number of scenes on the stack.
    [[nodiscard]] std::size_t getSceneCount() const { return stack_.size(); }

    // Stops timers and actions; touches and drawing go on.
    void pause();
    // Lets timers and actions run again.
    void resume();
    // Whether timers and actions stand still.
    [[nodiscard]] bool isPaused() const { return paused_; }
    // Stops the frame loop: `stepFrame` does nothing any more and the host quits.
    void end();
    // Whether `end` was called.
    [[nodiscard]] bool isEnded() const { return ended_; }
    // Stops stepping frames (the application went to the background); scenes keep their state.
    void stopFrameLoop() { loopStopped_ = true; }
    // Steps frames again after `stopFrameLoop`.
    void startFrameLoop() { loopStopped_ = false; }
    // Whether `stepFrame` steps (neither stopped nor ended).
    [[nodiscard]] bool isFrameLoopRunning() const { return !loopStopped_ && !ended_; }
    // Drops every scene, stops every action and timer, unpauses, un-ends and restarts the
    // frame loop; for tests and shutdown.
    void reset();

    // One frame: main-thread work, timers and actions (unless paused), a pending scene
    // change, drawing, and the autorelease pool drain. Nothing while the loop is stopped.
    void stepFrame();
    // Seconds per frame (1/60 by default).
    [[nodiscard]] double getFrameInterval() const { return frameInterval_; }
    // Sets the seconds per frame; ignored unless positive.
    void setFrameInterval(double seconds);
    // Frames stepped since start.
    [[nodiscard]] uint64_t getTotalFrames() const { return frames_; }

    // The show-all design view (800 x 480 by default).
    [[nodiscard]] DesignView& getView() { return view_; }
    // Sets the design resolution (show-all).
    void setDesignResolution(Size design) { view_.setDesignResolution(design); }
    // The visible size in design units.
    [[nodiscard]] Size getVisibleSize() const { return view_.getVisibleSize(); }
    // The design point at the bottom-left corner of the visible area.
    [[nodiscard]] Vec2 getVisibleOrigin() const { return view_.getVisibleOrigin(); }
    // A window pixel (origin top left) as a design point (origin bottom left).
    [[nodiscard]] Vec2 windowToDesign(Vec2 pixel) const { return view_.windowToDesign(pixel); }

    // The backend that draws each frame; null draws nothing (the tree is still visited).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    // The backend set with `setRenderer`, or null.
    [[nodiscard]] Renderer* getRenderer() const { return renderer_; }
    // The quads of the last frame.
    [[nodiscard]] const RenderQueue& getRenderQueue() const { return queue_; }

    // The scheduler of every node's timers.
    [[nodiscard]] Scheduler& getScheduler() { return scheduler_; }
    // The manager of every node's actions.
    [[nodiscard]] ActionManager& getActionManager() { return actionManager_; }
    // Where the host feeds touches between frames.
    [[nodiscard]] TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }
    // Where the host feeds the back and menu keys.
    [[nodiscard]] KeyDispatcher& getKeyDispatcher() { return keyDispatcher_; }
    // Where the host feeds typed text for the text field that has the keyboard.
    [[nodiscard]] TextInput& getTextInput() { return textInput_; }

private:
    friend class TransitionFade;

    Director();
    void applySceneChange();
    // The stack changed: the running scene takes no new touch until the change is shown.
    void sceneChangeAsked();
    void leave(Scene* scene);
    // A scene that has left the stack: unless it runs (it is left at the next frame) or is still
    // on the stack, nothing of it may go on.
    void drop(Scene* scene);
    void finishTransition(TransitionFade* transition);
    [[nodiscard]] bool onStack(const Scene* scene) const;
    void draw();

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    KeyDispatcher keyDispatcher_;
    TextInput textInput_;
    DesignView view_;
    RenderQueue queue_;
    Renderer* renderer_ = nullptr;
    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    double frameInterval_ = 1.0 / 60.0;
    uint64_t frames_ = 0;
    bool paused_ = false;
    bool ended_ = false;
    bool loopStopped_ = false;
};

}  // namespace engine
