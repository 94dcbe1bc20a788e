/*
 * Runs the frame loop and carries out scene changes in two stages. Requests edit `stack_` at once;
 * `applySceneChange`, once a frame, compares its top with `running_` and makes the exit and enter
 * calls. Both hold references, so a scene lives while it is in either. One that has left the stack
 * is cleaned up by `drop` if it is not running and otherwise when it is left, with a transition
 * told whether that applies to the scene it replaces.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/core/Allocator.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/sched/Clock.h"
#include "engine/services/MainThreadQueue.h"

namespace engine {

Director::Director() {
    // Before the first node: screens of many nodes are built and torn down from here on.
    tuneAllocator();
}

Director& Director::getInstance() {
    // Never deleted, so code that runs while the process ends can still reach it.
    static Director* director = new Director();
    return *director;
}

namespace {

// Whether there is a scene to change to; says so in the log when there is none.
bool present(const Scene* scene, const char* change) {
    if (!scene) Log::write("director: %s without a scene; ignored", change);
    return scene != nullptr;
}

}  // namespace

void Director::runWithScene(Scene* scene) {
    // This and `replaceScene` forward to each other, but on opposite states of the stack, so the
    // calls cannot go round in a loop.
    if (!stack_.empty()) return replaceScene(scene);
    if (!present(scene, "runWithScene")) return;
    stack_.emplace_back(scene);
    sceneChangeAsked();
}

void Director::replaceScene(Scene* scene) {
    if (stack_.empty()) return runWithScene(scene);
    if (!present(scene, "replaceScene")) return;
    // Keeps the old scene alive once its slot is overwritten, as `drop` still has to use it. The
    // slot must change first, because `drop` looks at the stack; replacing a scene with itself
    // therefore cleans up nothing.
    const RefPtr<Scene> replaced = stack_.back();
    stack_.back() = scene;
    drop(replaced.get());
    sceneChangeAsked();
}

void Director::pushScene(Scene* scene) {
    if (!present(scene, "pushScene")) return;
    stack_.emplace_back(scene);
    sceneChangeAsked();
}

void Director::popScene() {
    // Covers an empty stack too, so `back` below always has a scene to return.
    if (stack_.size() <= 1) {
        Log::write("director: popScene on the last scene; ignored");
        return;
    }
    const RefPtr<Scene> popped = stack_.back();
    stack_.pop_back();
    drop(popped.get());
    sceneChangeAsked();
}

void Director::popToRootScene() {
    while (stack_.size() > 1) popScene();
}

void Director::sceneChangeAsked() {
    touchDispatcher_.setHoldingNewTouches(true);
}

void Director::drop(Scene* scene) {
    // The running scene is passed over here because it must get `onExit` before its cleanup, which
    // `leave` does at the next frame.
    if (scene != running_.get() && !onStack(scene)) scene->cleanup();
}

Scene* Director::getRunningScene() const {
    return running_.get();
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::end() {
    ended_ = true;
}

void Director::reset() {
    if (auto* transition = dynamic_cast<TransitionFade*>(running_.get())) transition->finishNow();
    // The stack is still full here, so a running scene that is on it gets only `onExit` from
    // `leave`; the loop below does its cleanup.
    if (running_) leave(running_);
    running_ = nullptr;
    for (auto& scene : stack_) scene->cleanup();
    stack_.clear();
    // Nodes outside every scene may still have actions or timers; none may outlive a reset.
    actionManager_.removeAllActions();
    scheduler_.unscheduleEverything();
    paused_ = false;
    ended_ = false;
    loopStopped_ = false;
    touchDispatcher_.setHoldingNewTouches(false);
    AutoreleasePool::instance().drain();
}

void Director::setFrameInterval(double seconds) {
    if (seconds > 0) frameInterval_ = seconds;
}

void Director::stepFrame() {
    if (!isFrameLoopRunning()) return;
    const auto dt = static_cast<float>(frameInterval_);
    // The clock and the frame count move on even while paused; only actions and timers stand
    // still.
    Clock::instance().advance(frameInterval_);
    ++frames_;
    // Comes before actions and timers, so they already see the results of work posted from other
    // threads.
    MainThreadQueue::instance().drain();
    if (!paused_) {
        actionManager_.update(dt);
        scheduler_.update(dt);
    }
    // Outside the pause check, so a transition plays to its end even when the game is paused.
    if (auto* transition = dynamic_cast<TransitionFade*>(running_.get())) transition->advance(dt);
    // Comes after the updates, so a change asked for by a timer or action is shown in this same
    // frame.
    applySceneChange();
    draw();
    // Last, so that objects autoreleased during the frame stay alive through drawing.
    AutoreleasePool::instance().drain();
}

bool Director::onStack(const Scene* scene) const {
    return std::any_of(stack_.begin(), stack_.end(),
                       [&](const RefPtr<Scene>& s) { return s.get() == scene; });
}

void Director::leave(Scene* scene) {
    scene->onExit();
    // A scene covered by a pushed one is still on the stack, so it keeps its actions and timers
    // for its return.
    if (!onStack(scene)) scene->cleanup();
}

void Director::applySceneChange() {
    // Lifted every frame, even when the requests cancelled out, such as a push followed by a pop.
    touchDispatcher_.setHoldingNewTouches(false);
    if (stack_.empty() || stack_.back() == running_) return;
    // A change during a transition lands the transition first.
    if (auto* transition = dynamic_cast<TransitionFade*>(running_.get())) transition->finishNow();
    // Landing the transition can itself make the top scene the running one, as when the scene
    // asked for is the one that was fading in.
    if (stack_.back() == running_) return;
    RefPtr<Scene> previous = running_;
    running_ = stack_.back();
    if (auto* transition = dynamic_cast<TransitionFade*>(running_.get())) {
        // No taps reach either scene while they change places.
        touchDispatcher_.cancelAllTouches();
        touchDispatcher_.setEnabled(false);
        // The second argument is true when the old scene was replaced or popped, and false when it
        // was only covered. The old scene is not left here, since the transition still needs it.
        transition->begin(previous, previous && !onStack(previous));
        transition->onEnter();
        return;
    }
    if (previous) leave(previous);
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::finishTransition(TransitionFade* transition) {
    // The transition is inside its own call; it lives until the end of the frame.
    transition->retain();
    transition->autorelease();
    Scene* in = transition->getInScene();
    for (auto& scene : stack_) {
        // The incoming scene takes over the transition's slot, so a later pop comes back to that
        // scene and not to a finished transition.
        if (scene == transition) scene = in;
    }
    if (running_ == transition) running_ = in;
    transition->onExit();
    transition->cleanup();
    // Undoes the disabling in `applySceneChange`, before the incoming scene hears that it is fully
    // shown.
    touchDispatcher_.setEnabled(true);
    in->onEnterTransitionDidFinish();
}

void Director::draw() {
    // Cleared at the start of drawing and not at its end, so the quads stay readable between
    // frames.
    queue_.clear();
    queue_.setShownArea({{0, 0}, view_.getDesignResolution()});
    if (running_) running_->visit(queue_, AffineTransform::identity(), 255);
    if (renderer_) renderer_->render(queue_, view_.getDesignResolution());
}

}  // namespace engine
