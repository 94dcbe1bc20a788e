#include <gtest/gtest.h>

#include <filesystem>

#include "AppDelegate.h"
#include "BrokenContent.h"
#include "Harness.h"
#include "QXLGameLogoScene.h"
#include "QXLMinLoadingLayer.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MessageBox.h"
#include "engine/services/NotificationCenter.h"
#include "menus/QXLGameStartScene.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {

using engine::Director;

template <typename T>
bool runningSceneHolds() {
    engine::Scene* scene = Director::getInstance().getRunningScene();
    if (!scene || dynamic_cast<engine::TransitionFade*>(scene)) return false;
    for (const auto& child : scene->getChildren()) {
        if (dynamic_cast<T*>(child.get())) return true;
    }
    return false;
}

// The application object exists once per process, so its whole life is one test.
TEST(Launch, FirstInitialisationLaunchesLaterOnesKeepTheScene) {
    harness::Harness harness;
    engine::TextureCache::getInstance().removeAllTextures();
    Director::getInstance().setFrameInterval(0.5);
    AppDelegate::setLaunchSeed(77);
    nativeInit(1280, 720);

    ASSERT_NE(engine::Application::getInstance(), nullptr);
    EXPECT_EQ(Director::getInstance().getView().getDesignResolution(), engine::Size(800, 480));
    EXPECT_DOUBLE_EQ(Director::getInstance().getFrameInterval(), 1.0 / 60.0);
    long firstDraw = lrand48();
    srand48(77);
    EXPECT_EQ(firstDraw, lrand48()) << "the launch seeds the stream";
    harness.frames(1);
    EXPECT_TRUE(runningSceneHolds<QXLGameLogoScene>());

    // Every preload is in the cache once the last request's callback has come, a frame later.
    harness.frames(1);
    for (const char* picture :
         {"Background/start_ipad.jpg", "effect/snow.png", "start/title.png", "start/char_move.png",
          "start/char_idle.png", "start/world.png", "start/btn_store.png", "start/btn_help.png",
          "UI/loading/uiloading_bg.jpg"}) {
        EXPECT_NE(engine::TextureCache::getInstance().textureForKey(picture), nullptr) << picture;
    }
    // 1.4 s after the last preload the fade starts, and it lasts 1.0 s.
    int frames = 0;
    while (!dynamic_cast<engine::TransitionFade*>(Director::getInstance().getRunningScene()) &&
           frames < 200) {
        harness.frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 84, 1);
    frames = 0;
    while (!runningSceneHolds<QXLGameStartScene>() && frames < 200) {
        harness.frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 1);

    // A second initialisation (the surface was lost) keeps the scene and says so.
    engine::Scene* before = Director::getInstance().getRunningScene();
    engine::Application* application = engine::Application::getInstance();
    int foregroundPosts = 0;
    engine::NotificationCenter::getInstance().addObserver(
        &foregroundPosts, engine::kEventComeToForeground, [&](engine::Ref*) { ++foregroundPosts; });
    nativeInit(1280, 720);
    harness.frames(2);
    EXPECT_EQ(Director::getInstance().getRunningScene(), before);
    EXPECT_EQ(engine::Application::getInstance(), application);
    EXPECT_EQ(foregroundPosts, 1);
    engine::NotificationCenter::getInstance().removeObserver(&foregroundPosts,
                                                             engine::kEventComeToForeground);

    // Background stops the frame loop and the music; foreground covers the scene briefly.
    uint64_t framesBefore = Director::getInstance().getTotalFrames();
    application->applicationDidEnterBackground();
    EXPECT_TRUE(application->stepFrame());
    EXPECT_EQ(Director::getInstance().getTotalFrames(), framesBefore);
    application->applicationWillEnterForeground();
    application->stepFrame();
    auto covers = harness.findAll<QXLMinLoadingLayer>();
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_EQ(covers[0]->getLocalZOrder(), 13000);
    harness.seconds(1.4);
    harness.frames(1);
    EXPECT_TRUE(harness.findAll<QXLMinLoadingLayer>().empty());
    EXPECT_EQ(Director::getInstance().getRunningScene(), before);

    // exitApp ends the frame loop.
    exitApp();
    EXPECT_FALSE(application->stepFrame());

    // Coming back with no scene running only logs.
    Director::getInstance().reset();
    application->applicationWillEnterForeground();
    EXPECT_TRUE(engine::Log::contains("Error!"));
}

bool fadeRuns() {
    return dynamic_cast<engine::TransitionFade*>(Director::getInstance().getRunningScene());
}

// The start screen is built when the logo's wait ends, and its first entry, halfway through the
// fade, needs no picture that is not ready by then.
TEST(LogoScene, TheWaitLeavesTheStartScreenNothingToLoad) {
    harness::Harness harness;
    // A returning player who plays character 5.
    SqlTool::getInstance()->init();
    SqlTool::getInstance()->saveCurrentRole(5);
    UserData::getInstance()->setCurrentRole(1);
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    cache.removeAllTextures();
    harness.run(QXLGameLogoScene::scene());
    harness.frames(1);
    for (int frame = 0; frame < 200 && !fadeRuns(); ++frame) {
        EXPECT_EQ(UserData::getInstance()->getCurrentRole(), 1) << "nothing is built in the wait";
        harness.frames(1);
    }
    ASSERT_TRUE(fadeRuns());
    EXPECT_EQ(UserData::getInstance()->getCurrentRole(), 5) << "the start screen loaded the save";

    auto* fade = dynamic_cast<engine::TransitionFade*>(Director::getInstance().getRunningScene());
    engine::Node* start = fade->getInScene()->getChildren().front().get();
    ASSERT_NE(dynamic_cast<QXLGameStartScene*>(start), nullptr);
    // The frames of the fade up to the start screen's entry.
    size_t cached = 0;
    for (int frame = 0; frame < 60 && !start->isRunning(); ++frame) {
        cached = cache.textureCount();
        harness.frames(1);
    }
    ASSERT_TRUE(start->isRunning());
    EXPECT_TRUE(fadeRuns()) << "entered halfway through the fade";
    EXPECT_EQ(cache.textureCount(), cached) << "the entry loaded a picture of its own";
    EXPECT_EQ(cache.pendingAsyncLoads(), 0u);
    for (const char* picture :
         {"Background/start_ipad.jpg", "start/title.png", "start/char_move.png",
          "start/char_idle.png", "start/world.png", "start/shadow.png", "boss/5.png",
          "start/btn_store.png", "start/btn_help.png", "UI/baseBtn.png", "UI/mobile_mm.png"}) {
        EXPECT_NE(cache.textureForKey(picture), nullptr) << picture;
    }
    // Nor do the frames of the fade after it.
    while (fadeRuns()) harness.frames(1);
    ASSERT_TRUE(runningSceneHolds<QXLGameStartScene>());
    EXPECT_EQ(cache.textureCount(), cached);
}

TEST(LogoScene, WithoutItsLogoItLoadsNothingAndStopsTheGameWithAReport) {
    harness::Harness harness;
    engine::FileUtils::getInstance().setSearchPaths({LUMIVANE_TEST_DATA "/shell/tips/end"});
    engine::TextureCache::getInstance().removeAllTextures();
    harness.run(QXLGameLogoScene::scene());
    harness.seconds(3);
    EXPECT_EQ(engine::TextureCache::getInstance().pendingAsyncLoads(), 0u);
    EXPECT_EQ(engine::TextureCache::getInstance().textureCount(), 0u);
    EXPECT_NE(harness.find<QXLGameLogoScene>(), nullptr);
    // Rather than wait for ever, the game stops and the player is told why.
    EXPECT_EQ(BrokenContent::report(),
              "Background/frontPage2.png: the logo picture cannot be shown");
    EXPECT_TRUE(engine::Director::getInstance().isEnded());
    ASSERT_EQ(engine::MessageBox::recorded().size(), 1u);
    EXPECT_NE(engine::MessageBox::recorded()[0].message.find(BrokenContent::report()),
              std::string::npos);
}

}  // namespace
