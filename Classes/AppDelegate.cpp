#include "AppDelegate.h"

#include <cstdlib>
#include <ctime>
#include <memory>

#include "Config/Lang.h"
#include "QXLGameLogoScene.h"
#include "QXLMinLoadingLayer.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/MessageBox.h"
#include "engine/services/NotificationCenter.h"
#include "storage/SqlTool.h"

namespace {

constexpr int kCoverZOrder = 13000;

std::optional<long>& launchSeed() {
    static std::optional<long> seed;
    return seed;
}

int& exitStatus() {
    static int status = 0;
    return status;
}

// Another copy of the game is using the save: this one says so and stops before it reads or
// writes any of it.
void stopForSaveInUse() {
    engine::Log::write("save.db: %s is in use by another copy of the game; this copy stops",
                       SqlTool::getInstance()->getDatabasePath().c_str());
    engine::MessageBox::show(Lang::getInstance()->getValueByKey("save_in_use"), "");
    stopApp(kExitSaveInUse);
}

}  // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
    engine::AudioEngine::getInstance().end();
}

void AppDelegate::setLaunchSeed(std::optional<long> seed) {
    launchSeed() = seed;
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    // The host has attached its renderer to the director; there is no statistics display.
    director.setDesignResolution({800, 480});
    director.setFrameInterval(1.0 / 60.0);
    srand48(launchSeed().value_or(static_cast<long>(std::time(nullptr))));
    if (!SqlTool::getInstance()->claimSave()) {
        stopForSaveInUse();
        return false;
    }
    engine::Scene* scene = QXLGameLogoScene::scene();
    if (!scene) return false;
    director.runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance().stopFrameLoop();
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance().startFrameLoop();
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    QXLMinLoadingLayer* cover = QXLMinLoadingLayer::create();
    if (!cover || !running) {
        engine::Log::write("Error!");
        return;
    }
    running->addChild(cover, kCoverZOrder);
}

void nativeInit(int surfaceWidth, int surfaceHeight) {
    engine::Director& director = engine::Director::getInstance();
    director.getView().setFrameSize(
        {static_cast<float>(surfaceWidth), static_cast<float>(surfaceHeight)});
    if (engine::Application::getInstance()) {
        // The drawing surface was made anew: every texture needs its device copy again.
        engine::TextureCache::getInstance().reloadAllTextures();
        engine::NotificationCenter::getInstance().postNotification(engine::kEventComeToForeground);
        return;
    }
    // Made once, for the life of the process, as the host's application object.
    static auto* application = new AppDelegate();
    application->run();
}

void exitApp() {
    engine::Director::getInstance().end();
}

void stopApp(int status) {
    exitStatus() = status;
    engine::Director::getInstance().end();
}

int appExitStatus() {
    return exitStatus();
}
