/*
 * Turns script steps into touches, keys, text and prepared answers, delivered just before the
 * frame that should see them. `beforeFrame` hands the step at `next_` to `playFrameOf`, which
 * spreads waits and gestures over several frames and passes the rest to `playInstant`. When a step
 * is over, the next one starts before the same frame, so `next_`, `inStep_` and `frameInStep_`
 * have to change together.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <array>

#include "HostAnswers.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "menus/WeiboShareResult.h"

namespace host {
namespace {

// The finger of the single-finger gestures; multi-touch steps name their own.
constexpr int kGestureFinger = 0;

enum class Phase { Down, Move, Up };

// Sends one point per call, so fingers that go down together in a script reach the dispatcher one
// after the other.
void touch(Phase phase, int finger, engine::Vec2 at) {
    const std::array<engine::TouchPoint, 1> points{{{finger, at}}};
    engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
    switch (phase) {
        case Phase::Down:
            touches.touchesBegan(points);
            break;
        case Phase::Move:
            touches.touchesMoved(points);
            break;
        case Phase::Up:
            touches.touchesEnded(points);
            break;
    }
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, ScriptedAnswers* answers,
                           engine::Renderer* renderer)
    : steps_(std::move(steps)), answers_(answers), renderer_(renderer) {}

bool ScriptRunner::beforeFrame() {
    while (next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_];
        // `inStep_` is still false only on the first visit to a step, so a step of many frames is
        // logged once.
        if (logsSteps_ && !inStep_) engine::Log::write("script line %d", step.line);
        if (playFrameOf(step)) {
            ++next_;
            inStep_ = false;
            frameInStep_ = 0;
            continue;  // steps that take no frame run before this same frame
        }
        inStep_ = true;
        ++frameInStep_;
        return true;
    }
    return false;
}

bool ScriptRunner::playFrameOf(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    // The number of frames already run within this step, 0 on the first visit.
    const int frame = frameInStep_;
    switch (step.kind) {
        case Kind::Wait:
            // A wait of 3 returns false at 0, 1 and 2, which lets three frames run, and is over at
            // 3; a wait of 0 takes no frame.
            return frame >= step.frames;
        case Kind::Tap:
            // Down before one frame and up before the next, so exactly one frame sees the finger
            // resting.
            touch(frame == 0 ? Phase::Down : Phase::Up, kGestureFinger, step.from);
            return frame == 1;
        case Kind::Hold:
            if (frame == 0) touch(Phase::Down, kGestureFinger, step.from);
            // At least one frame passes between down and up, even for a length of 0.
            if (frame < std::max(1, step.frames)) return false;
            touch(Phase::Up, kGestureFinger, step.from);
            return true;
        case Kind::Drag: {
            const int moves = step.frames > 0 ? step.frames : 1;
            if (frame == 0) {
                touch(Phase::Down, kGestureFinger, step.from);
                return false;
            }
            if (frame <= moves) {
                // `t` ends at exactly 1: with 4 moves from 0 to 100 the finger is at 25, 50, 75
                // and 100. The release waits for the visit after that, so this drag spans five
                // frames.
                float t = static_cast<float>(frame) / static_cast<float>(moves);
                touch(Phase::Move, kGestureFinger, step.from + (step.to - step.from) * t);
                return false;
            }
            touch(Phase::Up, kGestureFinger, step.to);
            return true;
        }
        default:
            playInstant(step);
            return true;
    }
}

void ScriptRunner::playInstant(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    engine::Director& director = engine::Director::getInstance();
    switch (step.kind) {
        case Kind::TouchDown:
            touch(Phase::Down, step.finger, step.from);
            break;
        case Kind::TouchMove:
            touch(Phase::Move, step.finger, step.from);
            break;
        case Kind::TouchUp:
            touch(Phase::Up, step.finger, step.from);
            break;
        case Kind::Key:
            // Any text other than "back" presses the menu key.
            if (step.text == "back")
                director.getKeyDispatcher().backKeyPressed();
            else
                director.getKeyDispatcher().menuKeyPressed();
            break;
        case Kind::Text:
            director.getTextInput().insertText(step.text);
            break;
        case Kind::Answer:
            // The answer is only stored here, so its step has to come before the one that raises
            // the question.
            if (answers_) answers_->prepare(step.text, step.accept);
            break;
        case Kind::Host:
            if (step.text == "sendWeiboSucess") {
                sendSucess();
            } else {
                sendFail();
            }
            break;
        case Kind::Screenshot:
            // A missing renderer counts as a failed screenshot, and the script goes on in both
            // cases.
            if (!renderer_ || !renderer_->saveScreenshot(step.text)) {
                ++failedScreenshots_;
                engine::Log::write("script line %d: screenshot %s not written", step.line,
                                   step.text.c_str());
            }
            break;
        case Kind::Quit:
            // Does not leave the loop in `beforeFrame`: steps after this one still play until one
            // needs a frame.
            director.end();
            break;
        default:
            break;
    }
}

}  // namespace host
