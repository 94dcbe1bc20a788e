#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class Renderer;
class RecordingAudioBackend;
class Scene;
}  // namespace engine

namespace harness {

// Boots the engine headless for one test: resources from the repository, a fresh temporary
// writable folder, the recording audio backend, an empty log and message-box record, the game's
// random stream seeded, and the null renderer (or the offscreen GLES2 one for screenshots).
// Input goes through the director's dispatchers exactly as the host delivers it.
class Harness {
public:
    struct Options {
        // Real pixels through SDL's offscreen driver, so `screenshot` works.
        bool offscreen = false;
        // Seed of the game's random stream (srand48).
        long seed = 1;
        // A writable folder to use and keep (a save carried across runs); a fresh temporary
        // one, removed at the end, when empty.
        std::filesystem::path writable = {};
    };

    Harness();
    explicit Harness(Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // The temporary writable folder (removed when the harness goes).
    [[nodiscard]] const std::filesystem::path& writableFolder() const { return writable_; }

    // Runs `scene` as the first scene and steps one frame so it has entered.
    void run(engine::Scene* scene);
    // Steps `count` frames of 1/60 s.
    void frames(int count);
    // Steps whole frames for `seconds`, rounded to the nearest frame.
    void seconds(double seconds);

    // A finger goes down and lifts one frame later.
    void tap(engine::Vec2 at);
    // Presses at `from`, moves evenly to `to` over `seconds`, lifts.
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds = 0.3);
    // Presses at `at`, keeps the finger down for `seconds`, lifts.
    void hold(engine::Vec2 at, double seconds);
    // Plays a script in the desktop host's input format; fails the test on a parse error.
    void play(const std::string& script);
    // The back key.
    void back();
    // The menu key.
    void menu();
    // Types into the text field that has the keyboard.
    void type(const std::string& text);

    // The running scene.
    [[nodiscard]] engine::Scene* scene() const;
    // Every node of type T under `root` (the running scene when null), depth first.
    template <typename T>
    [[nodiscard]] std::vector<T*> findAll(engine::Node* root = nullptr) const {
        std::vector<T*> found;
        walk(root, [&found](engine::Node* node) {
            if (auto* typed = dynamic_cast<T*>(node)) found.push_back(typed);
        });
        return found;
    }
    // The first node of type T under `root`, or null.
    template <typename T>
    [[nodiscard]] T* find(engine::Node* root = nullptr) const {
        auto all = findAll<T>(root);
        return all.empty() ? nullptr : all.front();
    }
    // The first node with `tag` under `root` (any depth), or null.
    [[nodiscard]] engine::Node* findByTag(int tag, engine::Node* root = nullptr) const;

    // Writes the last frame to a PNG (offscreen harness only).
    [[nodiscard]] bool screenshot(const std::string& pngPath);
    // Every audio call since the harness started.
    [[nodiscard]] engine::RecordingAudioBackend& audio() const { return *audio_; }
    // The renderer in use (null renderer unless offscreen).
    [[nodiscard]] engine::Renderer* renderer() const { return renderer_.get(); }

private:
    void walk(engine::Node* root, const std::function<void(engine::Node*)>& visit) const;

    std::filesystem::path writable_;
    bool keepWritable_ = false;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::RecordingAudioBackend* audio_ = nullptr;
};

// The repository's content folder.
std::string resourcesFolder();
// The whole text of a file (a committed script, say); empty when it cannot be read.
std::string readText(const std::filesystem::path& path);

}  // namespace harness
