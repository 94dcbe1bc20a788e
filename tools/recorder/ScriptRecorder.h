#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace desktop {
class DesktopGame;
}

namespace recorder {

// Plays input-script lines in a desktop game run and keeps every line it played, so that the
// kept script replayed with --script on the same start takes the game through the same frames.
class ScriptRecorder {
public:
    explicit ScriptRecorder(desktop::DesktopGame& game) : game_(game) {}

    // Plays one script line and keeps it.
    void perform(const std::string& line);
    // Keeps a comment line (a note for the reader of the script).
    void comment(const std::string& text);
    // Lets frames pass until `done` holds, at most `maxSeconds` of game time, kept as one
    // "frames N" line; whether it held.
    bool waitUntil(const std::function<bool()>& done, double maxSeconds);
    // Lets `seconds` of game time pass.
    void wait(double seconds);
    // Taps a node (a button) once it has stopped moving, so that the press and the release land
    // on it, at `within` (fractions of its width and height from its bottom left, the centre by
    // default); false when it is still moving after a few seconds.
    bool tapWhenSettled(const engine::Node* node, engine::Vec2 within = {0.5f, 0.5f});
    // Whether the game has ended (the program would stop).
    [[nodiscard]] bool ended() const;
    // Whether a line played could not be read (the script would not replay).
    [[nodiscard]] bool hadUnreadableLine() const { return unreadable_; }
    // The script so far.
    [[nodiscard]] const std::string& script() const { return script_; }

private:
    // Keeps `frames` frames of waiting, added to a wait kept just before.
    void keepFrames(int frames);
    // Steps one frame without keeping a line.
    void stepFrame();

    desktop::DesktopGame& game_;
    std::string script_;
    bool unreadable_ = false;
};

// The running scene once no transition runs, or null during one.
engine::Scene* settledScene();
// Every node of type T under `root` (the settled running scene when null), depth first.
template <typename T>
std::vector<T*> findAll(engine::Node* root = nullptr) {
    std::vector<T*> found;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        if (auto* typed = dynamic_cast<T*>(node)) found.push_back(typed);
        for (const auto& child : node->getChildren()) walk(child.get());
    };
    if (engine::Node* start = root ? root : settledScene()) walk(start);
    return found;
}
// The first node of type T under `root` (the settled running scene when null), or null.
template <typename T>
T* find(engine::Node* root = nullptr) {
    std::vector<T*> all = findAll<T>(root);
    return all.empty() ? nullptr : all.front();
}

// The first node with `tag` under `root`, at any depth, or null.
engine::Node* findByTag(engine::Node* root, int tag);

}  // namespace recorder
