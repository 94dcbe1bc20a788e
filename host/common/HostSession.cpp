/*
 * Ties a host's options to the running game: script, answers, frame-time log and exit status. The
 * calls depend on each other: readScript fills steps_, installHost looks at steps_ to choose who
 * answers, and startReplay then moves steps_ into the runner. After that the host calls stepFrame
 * for each frame and asks endStatus once the frames have ended.
 */
#include "HostSession.h"

#include <SDL.h>

#include <cstdio>
#include <set>
#include <string>

#include "AppDelegate.h"
#include "BrokenContent.h"
#include "FrameTimeLog.h"
#include "HostAnswers.h"
#include "ScriptRunner.h"
#include "engine/app/Application.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "menus/WeiboShareResult.h"

namespace host {
namespace {

bool readWholeFile(const std::string& path, std::string* text) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) text->append(buffer, read);
    std::fclose(file);
    return true;
}

}  // namespace

HostSession::HostSession(HostOptions options) : options_(std::move(options)) {}

// Defined here, where ScriptRunner and FrameTimeLog are complete types; the header only declares
// them, and unique_ptr needs the full type to delete.
HostSession::~HostSession() = default;

bool HostSession::readScript() {
    if (options_.script.empty()) return true;
    std::string text;
    if (!readWholeFile(options_.script, &text)) {
        std::fprintf(stderr, "cannot read the script %s\n", options_.script.c_str());
        return false;
    }
    ParsedScript parsed = parseInputScript(text);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s: %s\n", options_.script.c_str(), parsed.error.c_str());
        return false;
    }
    steps_ = std::move(parsed.steps);
    return true;
}

void HostSession::installHost(std::unique_ptr<HostAnswers> dialogs,
                              LocalHostBridge::RankedHook onRanked) {
    std::unique_ptr<HostAnswers> answers;
    // Needs the steps still in place, so this must run after readScript and before startReplay.
    if (dialogs && steps_.empty()) {
        answers = std::move(dialogs);
    } else {
        auto scripted = std::make_unique<ScriptedAnswers>();
        // A non-owning pointer kept for the script runner; the ownership goes to the bridge with
        // `answers` below.
        scriptedAnswers_ = scripted.get();
        answers = std::move(scripted);
    }
    HostBridge::install(std::make_unique<LocalHostBridge>(
        std::move(answers), engine::FileUtils::getInstance().getWritablePath() + "leaderboard.txt",
        LocalHostBridge::NativeCallbacks{&exitApp, &sendSucess, &sendFail}, std::move(onRanked)));
}

void HostSession::startReplay(engine::Renderer* renderer) {
    if (!options_.frameTimes.empty()) {
        frameTimes_ = std::make_unique<FrameTimeLog>(options_.frameTimes);
    }
    if (!options_.script.empty()) {
        script_ = std::make_unique<ScriptRunner>(std::move(steps_), scriptedAnswers_, renderer);
        script_->setLogsSteps(true);
    }
}

void HostSession::stepFrame(bool waitForLoads, uint64_t workStart) {
    // Must come before the step, so that the frame is run with its textures loaded.
    if (waitForLoads) engine::TextureCache::getInstance().waitForLoader();
    if (engine::Application* application = engine::Application::getInstance()) {
        application->stepFrame();
    } else {
        engine::Director::getInstance().stepFrame();
    }
    if (frameTimes_) {
        // Ticks become milliseconds: 16,000 ticks at 1,000,000 a second are 16 ms. The time covers
        // whatever the caller did since `workStart`, including the wait for loads above.
        frameTimes_->record((SDL_GetPerformanceCounter() - workStart) * 1000.0 /
                            SDL_GetPerformanceFrequency());
    }
}

void HostSession::closeFrameTimes() {
    frameTimes_.reset();
}

int HostSession::endStatus() const {
    // The checks run from the gravest down and the first that applies decides: a stopped game
    // hides failed screenshots, and those hide missing pictures.
    if (const int stopped = appExitStatus(); stopped != 0) {
        if (!BrokenContent::report().empty()) {
            std::fprintf(stderr, "the game stopped on broken content: %s\n",
                         BrokenContent::report().c_str());
        }
        return stopped;
    }
    if (script_ && script_->failedScreenshots() > 0) return 3;
    // The game goes on without a picture it cannot load; a calling script still learns of it.
    const std::set<std::string>& unloadable =
        engine::TextureCache::getInstance().unloadablePictures();
    if (!unloadable.empty()) {
        std::fprintf(stderr, "pictures that could not be loaded:");
        for (const std::string& picture : unloadable) std::fprintf(stderr, " %s", picture.c_str());
        std::fprintf(stderr, "\n");
        return kExitContentMissing;
    }
    return 0;
}

}  // namespace host
