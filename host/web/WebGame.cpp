#include "WebGame.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdio>

#include "AppDelegate.h"
#include "HostSession.h"
#include "PageServices.h"
#include "SaveFolderWatch.h"
#include "ScriptRunner.h"
#include "engine/backend/Backend.h"
#include "engine/backend/sdl/SdlEvents.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MessageBox.h"
#include "engine/services/RecordingAudioBackend.h"
#include "engine/services/SdlAudioBackend.h"

namespace web {
namespace {

// Frames stepped at most for one frame the browser shows: after a stall (a long scene build,
// a hidden tab) the game goes on from the present instead of racing to catch up.
constexpr int kMostFramesPerShow = 4;

}  // namespace

WebGame::WebGame(host::HostOptions options)
    : session_(std::make_unique<host::HostSession>(std::move(options))),
      options_(session_->options()) {}

WebGame::~WebGame() = default;

bool WebGame::start() {
    if (!session_->readScript()) return false;

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({options_.resources});
    files.setWritablePath(options_.writable);

    renderer_ = engine::createBackend(
        {engine::BackendKind::Window, options_.windowWidth, options_.windowHeight});
    if (!renderer_) {
        std::fprintf(stderr, "no renderer could be set up; see the log above\n");
        return false;
    }
    engine::Director& director = engine::Director::getInstance();
    director.setRenderer(renderer_.get());

    // The page's audio starts suspended and resumes at the player's first tap or key.
    std::unique_ptr<engine::AudioBackend> audio = engine::openSdlAudioBackend();
    if (!audio) audio = std::make_unique<engine::RecordingAudioBackend>();
    engine::AudioEngine::getInstance().setBackend(std::move(audio));

    // A scripted run is answered by the script and shows no boxes, so it never waits for a
    // player.
    const bool player = options_.script.empty();
    if (player) engine::MessageBox::setPresenter(createPageMessagePresenter());
    session_->installHost(player ? createPageAnswers() : nullptr, &showLeaderboard);
    session_->startReplay(renderer_.get());
    saves_ = std::make_unique<SaveFolderWatch>(files.getWritablePath());

    engine::SdlEventTargets targets{
        &director.getTouchDispatcher(),
        &director.getKeyDispatcher(),
        &director.getTextInput(),
        [](bool foreground) {
            engine::Log::write("application %s",
                               foreground ? "entered the foreground" : "entered the background");
        },
        {}};
    events_ =
        std::make_unique<engine::SdlEvents>(targets, director.getView().getDesignResolution());
    director.getTextInput().setKeyboardListener(&engine::SdlEvents::showKeyboard);

    AppDelegate::setLaunchSeed(options_.seed);
    nativeInit(options_.windowWidth, options_.windowHeight);
    if (host::ScriptRunner* script = session_->script(); script && !script->beforeFrame()) {
        finish();
    }
    return true;
}

void WebGame::onAnimationFrame() {
    if (finished_) return;
    engine::Director& director = engine::Director::getInstance();
    events_->pollAll();
    const double now = emscripten_get_now();
    const double interval = director.getFrameInterval() * 1000.0;
    if (!director.isFrameLoopRunning() || now - nextFrameAt_ > interval * 10) nextFrameAt_ = now;
    for (int stepped = 0;
         director.isFrameLoopRunning() && nextFrameAt_ <= now && stepped < kMostFramesPerShow;
         ++stepped) {
        nextFrameAt_ += interval;
        if (!stepOneFrame() || director.isEnded()) {
            finish();
            return;
        }
    }
    saves_->persistIfChanged();
}

bool WebGame::stepOneFrame() {
    session_->stepFrame(true, SDL_GetPerformanceCounter());
    // The next frame's input comes right after this frame is drawn, still before the browser
    // shows it: a screenshot of the script reads the frame just drawn, which the canvas keeps
    // only until it is shown.
    host::ScriptRunner* script = session_->script();
    return !script || script->beforeFrame();
}

void WebGame::pressBack() {
    if (!finished_) engine::Director::getInstance().getKeyDispatcher().backKeyPressed();
}

void WebGame::finish() {
    finished_ = true;
    emscripten_cancel_main_loop();
    session_->closeFrameTimes();
    saves_->persist();
    const int status = session_->endStatus();
    engine::Log::write("the game ended with status %d", status);
    EM_ASM({ Module.gameEnded($0); }, status);
}

}  // namespace web
