/*
 * Drives the engine's shared singletons for one test at a time. Construction puts them into a
 * known state and destruction takes the scene and renderer out again, so two harnesses must not
 * overlap. Pointer gestures are written as script text and go through the same parser and runner
 * as whole scripts, which step frames as they play, while keys and typed text go straight to the
 * director. Searches all rest on one recursive walk of the node tree.
 */
#include "Harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "BrokenContent.h"
#include "InputScript.h"
#include "ScriptRunner.h"
#include "engine/backend/Backend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MessageBox.h"
#include "engine/services/RecordingAudioBackend.h"

namespace harness {
namespace {

// The folder is made by mkdtemp, which writes the unique name over the X characters in place,
// hence the mutable string. A failure is recorded without stopping the constructor that calls
// this.
std::filesystem::path makeTemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lumivane-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
    return pattern;
}

// Fixed notation with six decimals, so 12.5 goes into a script as 12.500000 and never with an
// exponent.
std::string number(float value) {
    return std::to_string(value);
}

}  // namespace

// A variable that is set but empty still wins over the built-in path, since only null is tested.
std::string resourcesFolder() {
    const char* fromEnvironment = std::getenv("LUMIVANE_RESOURCES");
    return fromEnvironment ? fromEnvironment : LUMIVANE_SOURCE_DIR "/Resources";
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

Harness::Harness() : Harness(Options{}) {}

// A folder given in the options is marked to be kept, which is what lets a save outlive this
// harness.
Harness::Harness(Options options)
    : writable_(options.writable.empty() ? makeTemporaryFolder() : options.writable),
      keepWritable_(!options.writable.empty()) {
    // The reset comes first, so that a scene left by an earlier test is gone before the log,
    // paths, audio and renderer are replaced.
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    engine::Log::clear();
    engine::MessageBox::clearRecorded();
    BrokenContent::clear();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({resourcesFolder()});
    files.setWritablePath(writable_.string());
    auto audio = std::make_unique<engine::RecordingAudioBackend>();
    // The audio engine takes ownership on the next line; this plain pointer stays usable only
    // while that backend remains installed.
    audio_ = audio.get();
    engine::AudioEngine::getInstance().setBackend(std::move(audio));
    engine::BackendOptions backend;
    backend.kind = options.offscreen ? engine::BackendKind::Offscreen : engine::BackendKind::Null;
    renderer_ = engine::createBackend(backend);
    director.setRenderer(renderer_.get());
    // Seeding comes last, so draws made during the setup cannot shift the sequence a test sees.
    srand48(options.seed);
}

// Touches are cancelled while their targets still exist, then the scene is dropped. The director
// lets go of the renderer and the pool is drained before the renderer itself is destroyed with the
// members, after this body.
Harness::~Harness() {
    engine::Director& director = engine::Director::getInstance();
    director.getTouchDispatcher().cancelAllTouches();
    director.reset();
    director.setRenderer(nullptr);
    engine::AutoreleasePool::instance().drain();
    if (keepWritable_) return;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(writable_, ignored);
}

void Harness::run(engine::Scene* scene) {
    engine::Director::getInstance().runWithScene(scene);
    frames(1);
}

void Harness::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Frames run faster than real time: asynchronous loads finish by the next frame.
        engine::TextureCache::getInstance().waitForLoader();
        engine::Director::getInstance().stepFrame();
    }
}

// At 1/60 s a frame, 0.5 steps 30 frames and 0.01 rounds up to one, but 0.005 rounds to none.
void Harness::seconds(double seconds) {
    double interval = engine::Director::getInstance().getFrameInterval();
    frames(static_cast<int>(std::lround(seconds / interval)));
}

void Harness::play(const std::string& script) {
    host::ParsedScript parsed =
        host::parseInputScript(script, engine::Director::getInstance().getFrameInterval());
    // On a parse error this leaves only play, before any step has run; the calling test goes on
    // unless it checks for the failure.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    host::ScriptRunner runner(std::move(parsed.steps), nullptr, renderer_.get());
    while (runner.beforeFrame()) frames(1);
}

void Harness::tap(engine::Vec2 at) {
    play("tap " + number(at.x) + " " + number(at.y));
}

void Harness::drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
    play("drag " + number(from.x) + " " + number(from.y) + " " + number(to.x) + " " + number(to.y) +
         " " + std::to_string(seconds));
}

void Harness::hold(engine::Vec2 at, double seconds) {
    play("hold " + number(at.x) + " " + number(at.y) + " " + std::to_string(seconds));
}

// Unlike tap, this steps no frame, so a test must step one itself to see effects that need it. The
// same holds for menu and type.
void Harness::back() {
    engine::Director::getInstance().getKeyDispatcher().backKeyPressed();
}

void Harness::menu() {
    engine::Director::getInstance().getKeyDispatcher().menuKeyPressed();
}

void Harness::type(const std::string& text) {
    engine::Director::getInstance().getTextInput().insertText(text);
}

engine::Scene* Harness::scene() const {
    return engine::Director::getInstance().getRunningScene();
}

// The walk cannot be stopped early, so the check on found keeps the first match and ignores later
// ones.
engine::Node* Harness::findByTag(int tag, engine::Node* root) const {
    engine::Node* found = nullptr;
    walk(root, [&](engine::Node* node) {
        if (!found && node->getTag() == tag) found = node;
    });
    return found;
}

bool Harness::screenshot(const std::string& pngPath) {
    return renderer_ && renderer_->saveScreenshot(pngPath);
}

// Parents are visited before their children, which makes the first match the one nearest the start
// of that order. Without a root or a running scene nothing is visited, so searches come back empty
// or null.
void Harness::walk(engine::Node* root, const std::function<void(engine::Node*)>& visit) const {
    engine::Node* start = root ? root : scene();
    if (!start) return;
    visit(start);
    for (const auto& child : start->getChildren()) walk(child.get(), visit);
}

}  // namespace harness
