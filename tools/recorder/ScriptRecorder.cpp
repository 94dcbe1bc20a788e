/*
 * Builds the script text while the game runs. A line given to perform is played and then kept,
 * whereas a wait steps single frames without keeping them and writes their sum at the end through
 * keepFrames. Each frame stepped must end up in the text, or a replay would drift from the
 * recording.
 */
#include "ScriptRecorder.h"

#include <cmath>

#include "DesktopGame.h"
#include "TapPlanner.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"

namespace recorder {

void ScriptRecorder::perform(const std::string& line) {
    // The flag is never cleared, so one bad line marks the whole script.
    if (!game_.playScript(line)) unreadable_ = true;
    script_ += line + "\n";
}

void ScriptRecorder::keepFrames(int frames) {
    // Waits in a row are one wait: the replay steps the same frames.
    const std::string wait = "frames ";
    if (script_.size() > 1) {
        // Starting at size - 2 skips the final newline; the size check above keeps that from
        // wrapping round. A kept "frames 30" followed by 12 more becomes "frames 42".
        const std::size_t end = script_.rfind('\n', script_.size() - 2);
        const std::size_t last = end == std::string::npos ? 0 : end + 1;
        if (script_.compare(last, wait.size(), wait) == 0) {
            frames += std::stoi(script_.substr(last + wait.size()));
            script_.erase(last);
        }
    }
    script_ += wait + std::to_string(frames) + "\n";
}

void ScriptRecorder::comment(const std::string& text) {
    script_ += "# " + text + "\n";
}

bool ScriptRecorder::waitUntil(const std::function<bool()>& done, double maxSeconds) {
    const double interval = engine::Director::getInstance().getFrameInterval();
    const int most = static_cast<int>(std::lround(maxSeconds / interval));
    int frames = 0;
    // The condition is tested before the first frame, so one that already holds adds no wait line.
    while (!done() && frames < most && !ended()) {
        stepFrame();
        ++frames;
    }
    if (frames > 0) keepFrames(frames);
    return done();
}

void ScriptRecorder::wait(double seconds) {
    waitUntil([] { return false; }, seconds);
}

bool ScriptRecorder::tapWhenSettled(const engine::Node* node, engine::Vec2 within) {
    const auto centre = [node, within] {
        const engine::Size size = node->getContentSize();
        // On a node 200 by 100, {0.5, 0.25} gives the point (100, 25).
        return node->convertToWorldSpace({size.width * within.x, size.height * within.y});
    };
    // Still from one frame to the next; the first look has nothing to compare with.
    engine::Vec2 last = centre();
    bool first = true;
    const bool settled = waitUntil(
        [&] {
            const engine::Vec2 now = centre();
            const bool still = !first && now.x == last.x && now.y == last.y;
            first = false;
            last = now;
            return still;
        },
        3);
    if (settled) perform("tap " + TapPlanner::coordinates(last));
    return settled;
}

bool ScriptRecorder::ended() const {
    return engine::Director::getInstance().isEnded();
}

void ScriptRecorder::stepFrame() {
    game_.playScript("frames 1");
}

engine::Scene* settledScene() {
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    // During a fade the lookups find nothing, so waits for a screen last until the fade is over.
    return dynamic_cast<engine::TransitionFade*>(running) ? nullptr : running;
}

engine::Node* findByTag(engine::Node* root, int tag) {
    if (!root || root->getTag() == tag) return root;
    for (const auto& child : root->getChildren()) {
        if (engine::Node* found = findByTag(child.get(), tag)) return found;
    }
    return nullptr;
}

}  // namespace recorder
