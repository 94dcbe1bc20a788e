/*
 * Brings up the desktop program, drives its frames and takes it down again. `start` goes from the
 * script and the file paths to the renderer, the audio, the host services and the events, and
 * launches the demonstration or the game last, when all of these are in place. `loop` then polls
 * events, lets the script act and steps one frame through the session, while `playScript` does the
 * same for a caller that brings its own lines. Both end on `quit_`, which the window events set,
 * or when the director has ended.
 */
#include "DesktopGame.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "AppDelegate.h"
#include "DemoScene.h"
#include "DialogAnswers.h"
#include "HostSession.h"
#include "InputScript.h"
#include "LibraryOpener.h"
#include "ScriptRunner.h"
#include "engine/app/Application.h"
#include "engine/backend/Backend.h"
#include "engine/backend/sdl/SdlEvents.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/DeferredAudioBackend.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MessageBox.h"
#include "engine/services/RecordingAudioBackend.h"
#include "engine/services/SdlAudioBackend.h"

namespace desktop {
namespace {

engine::BackendKind backendKind(const host::HostOptions& options) {
    // Offscreen wins when both options are set.
    if (options.offscreen) return engine::BackendKind::Offscreen;
    return options.headless ? engine::BackendKind::Null : engine::BackendKind::Window;
}

}  // namespace

// The session takes over the options and `options_` refers to its copy. This needs `session_` to
// be declared, and so initialised, before `options_`.
DesktopGame::DesktopGame(host::HostOptions options)
    : session_(std::make_unique<host::HostSession>(std::move(options))),
      options_(session_->options()) {}

// The body runs before the members are destroyed, so the director lets go of its state and of the
// renderer pointer while `renderer_` still exists.
DesktopGame::~DesktopGame() {
    engine::Director::getInstance().reset();
    engine::Director::getInstance().setRenderer(nullptr);
    engine::AudioEngine::getInstance().end();
}

int DesktopGame::run() {
    if (!start()) return 1;
    loop();
    return session_->endStatus();
}

bool DesktopGame::start() {
    // Comes first so that an unreadable script stops the start before a window or device is
    // opened.
    if (!session_->readScript()) return false;

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({options_.resources});
    if (!options_.writable.empty()) files.setWritablePath(options_.writable);

    const engine::BackendKind kind = backendKind(options_);
    // SDL reads this variable when its audio starts, so it is set before the backend is created;
    // the 1 replaces a value from the environment.
    if (kind == engine::BackendKind::Offscreen) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    renderer_ = engine::createBackend({kind, options_.windowWidth, options_.windowHeight},
                                      [this] { libraries_ = std::make_unique<LibraryOpener>(); });
    if (!renderer_) {
        std::fprintf(stderr, "no renderer could be set up; see the log above\n");
        return false;
    }
    engine::Director& director = engine::Director::getInstance();
    director.setRenderer(renderer_.get());

    const bool window = kind == engine::BackendKind::Window;
    // The device opens while the window shows the logo; the start screen's music is its first use.
    std::unique_ptr<engine::AudioBackend> audio;
    if (window) {
        audio = std::make_unique<engine::DeferredAudioBackend>(&engine::openSdlAudioBackend);
    } else {
        // Offscreen and headless runs both get this backend, so neither opens a sound device
        // through the audio engine.
        audio = std::make_unique<engine::RecordingAudioBackend>();
    }
    engine::AudioEngine::getInstance().setBackend(std::move(audio));
    if (window) engine::MessageBox::setPresenter(engine::createSdlMessagePresenter());

    // A scripted or headless run is answered by the script; a player answers real dialogs.
    session_->installHost(window ? createDialogAnswers() : nullptr);
    session_->startReplay(renderer_.get());
    // A headless run leaves `events_` null, which `loop` checks before polling.
    if (window || kind == engine::BackendKind::Offscreen) {
        // The lambdas keep `this`, so the object must not move while `events_` exists. Closing
        // only sets a flag, and the frame in progress finishes first.
        engine::SdlEventTargets targets{
            &director.getTouchDispatcher(), &director.getKeyDispatcher(), &director.getTextInput(),
            [this](bool foreground) { enterForeground(foreground); }, [this] { quit_ = true; }};
        events_ =
            std::make_unique<engine::SdlEvents>(targets, director.getView().getDesignResolution());
        director.getTextInput().setKeyboardListener(&engine::SdlEvents::showKeyboard);
    }
    if (options_.demo) {
        director.runWithScene(createDemoScene());
    } else {
        // The seed is handed over before `nativeInit` brings the game up.
        AppDelegate::setLaunchSeed(options_.seed);
        nativeInit(options_.windowWidth, options_.windowHeight);
    }
    return true;
}

void DesktopGame::loop() {
    engine::Director& director = engine::Director::getInstance();
    // Only a headless run goes at full speed; an offscreen one without that option still keeps
    // real time.
    const bool paced = !options_.headless;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    // The fraction is cut off: at 10,000,000 ticks a second, 1/60 s becomes 166,666.
    const auto frameTicks = static_cast<uint64_t>(director.getFrameInterval() * frequency);
    uint64_t nextFrame = SDL_GetPerformanceCounter();
    while (!quit_ && !director.isEnded()) {
        // Polled even while the frame loop stands still, otherwise the return to the foreground or
        // a close would go unnoticed.
        if (events_) events_->pollAll();
        if (!director.isFrameLoopRunning()) {
            SDL_Delay(50);  // the frame loop stands still in the background
            continue;
        }
        const uint64_t workStart = SDL_GetPerformanceCounter();
        host::ScriptRunner* script = session_->script();
        // A finished script ends the whole run; without a script the game goes on until it ends or
        // is closed.
        if (script && !script->beforeFrame()) break;
        session_->stepFrame(!paced || script, workStart);
        if (!paced) continue;
        // The deadline advances from the previous one and not from now, so a frame that ends 2 ms
        // late shortens the next sleep instead of slowing the game.
        nextFrame += frameTicks;
        uint64_t now = SDL_GetPerformanceCounter();
        if (now < nextFrame) {
            // The comparison above keeps this unsigned difference from wrapping. Whole
            // milliseconds are cut, so 9.7 ms sleeps 9.
            SDL_Delay(static_cast<uint32_t>((nextFrame - now) * 1000 / frequency));
        } else if (now - nextFrame > frameTicks * 10) {
            // Ten frames are about 167 ms at 1/60 s; a smaller lag is made up by frames that do
            // not sleep.
            nextFrame = now;  // fell far behind (a long scene build): do not race to catch up
        }
    }
}

bool DesktopGame::playScript(std::string_view script) {
    host::ParsedScript parsed = host::parseInputScript(script);
    if (!parsed.ok()) {
        std::fprintf(stderr, "script: %s\n", parsed.error.c_str());
        return false;
    }
    // A runner of its own, apart from the session's script, but with the session's scripted
    // answers, so a prepared answer left over stays there for later lines.
    host::ScriptRunner runner(std::move(parsed.steps), session_->scriptedAnswers(),
                              renderer_.get());
    engine::Director& director = engine::Director::getInstance();
    // `beforeFrame` stands last because it delivers input, which must not happen once the game has
    // ended. A frame loop at rest ends the playing here, where `loop` would wait, and the result
    // is still true.
    while (!quit_ && !director.isEnded() && director.isFrameLoopRunning() && runner.beforeFrame()) {
        session_->stepFrame(true, SDL_GetPerformanceCounter());
    }
    return true;
}

void DesktopGame::enterForeground(bool foreground) {
    // Repeated notices are dropped, so each change is logged once; the program counts as in the
    // foreground from the start.
    if (foreground_ == foreground) return;
    foreground_ = foreground;
    engine::Log::write("application %s",
                       foreground ? "entered the foreground" : "entered the background");
}

}  // namespace desktop
