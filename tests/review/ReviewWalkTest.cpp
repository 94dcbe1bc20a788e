// A player's walk through every screen on real pixels: each stop is written to out/review/ to be
// looked at, and checked for what a player would call broken.
#include <filesystem>
#include <memory>

#include "../journey/JourneyFixture.h"
#include "DesktopHostBridge.h"
#include "QXLGameLogoScene.h"
#include "Scene/GamePKFinish.h"
#include "Scene/PauseLayer.h"
#include "Scene/ScenePKStart.h"
#include "engine/ui/TextField.h"
#include "menus/OptionsSet.h"
#include "menus/QXLGameStartScene.h"
#include "menus/SceneShopLayer.h"
#include "menus/Tuturial.h"
#include "menus/UserInfoLayer.h"

namespace {

class ReviewWalk : public PlayerBot {
protected:
    ReviewWalk() : PlayerBot(harness::Harness::Options{.offscreen = true, .seed = 5}) {}

    void SetUp() override {
        auto bridge = std::make_unique<desktop::DesktopHostBridge>(
            std::make_unique<desktop::ScriptedAnswers>(),
            (h.writableFolder() / "board.txt").string(),
            desktop::DesktopHostBridge::NativeCallbacks{});
        bridge_ = bridge.get();
        HostBridge::install(std::move(bridge));
    }
    void TearDown() override { HostBridge::install(nullptr); }

    // Writes the frame to out/review/`name`.png and fails on any log line since the last stop
    // that tells of something missing or wrong.
    void look(const std::string& name) {
        h.frames(1);
        const std::filesystem::path folder = LUMIVANE_SOURCE_DIR "/out/review";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(h.screenshot((folder / (name + ".png")).string())) << name;
        const auto& lines = engine::Log::lines();
        for (std::size_t i = seenLines_; i < lines.size(); ++i) {
            for (const char* bad : {"not found", "assertion failed", "unknown key", "no picture",
                                    "cannot", "failed", "missing", "warning"}) {
                EXPECT_EQ(lines[i].find(bad), std::string::npos) << name << ": " << lines[i];
            }
        }
        seenLines_ = lines.size();
    }
    // The back key on a menu screen asks for the exit dialog and leaves the screen as it was.
    void backAsksToLeave(const std::string& screen) {
        engine::Scene* shown = h.scene();
        const std::size_t before = bridge_->calls().size();
        h.back();
        h.frames(1);
        ASSERT_EQ(bridge_->calls().size(), before + 1) << screen;
        EXPECT_EQ(bridge_->calls().back().method, "showTipDialog") << screen;
        EXPECT_EQ(h.scene(), shown) << screen;
    }

    desktop::DesktopHostBridge* bridge_ = nullptr;
    std::size_t seenLines_ = 0;
};

TEST_F(ReviewWalk, FirstRunThroughTheMenus) {
    h.run(QXLGameLogoScene::scene());
    h.seconds(4);
    look("01-start-new");
    backAsksToLeave("start");
    h.play("tap 650 297\nwait 1");
    look("02-tutorial");
    auto* field = dynamic_cast<engine::TextField*>(
        h.find<Tuturial>()->getChildByTag(Tuturial::kNameFieldTag));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getLabel()->getString(), field->getPlaceholder()) << "the whole hint shows";
    h.play("tap 476 300\ntap 460 410\ntext Lee 小明\ntap 400 40");
    look("03-tutorial-named");
    h.play("tap 710 420\nwait 1.5");
    look("04-welcome-note");
    h.play("tap 400 158\nwait 1");
    look("05-chapters");
    backAsksToLeave("chapters");
    h.play("drag 500 300 200 300 0.4\nwait 1");
    look("06-chapters-swiped");
    h.play("drag 200 300 500 300 0.4\nwait 1");
    h.play("tap 400 300");
    h.seconds(SmallLevel::kWalkSeconds / 2);
    look("07-map-walking");
    backAsksToLeave("map");
    h.seconds(SmallLevel::kWalkSeconds / 2 + 0.8);
    look("08-task-offer");
    if (TaskInfo* offer = h.find<TaskInfo>()) h.tap(centreOf(offer->getOkButton()));
    h.seconds(1);
    SceneReady* ready = h.find<SceneReady>();
    ASSERT_NE(ready, nullptr);
    h.seconds(SceneReady::kBuildDelay + 0.1);
    look("09-ready");
    backAsksToLeave("ready");
    h.tap(centreOf(ready->getReadyLayer()->getMenu()->getChildren().back().get()));
    h.seconds(1);
    look("10-countdown");
    h.seconds(2.1);
    look("11-first-help");
    passFirstGameHelp();
    look("12-first-game");
    engine::RefPtr<GameScene> game(ready->getGame());
    ASSERT_TRUE(tapPicture(game.get(), [&](PicBox* b) { return matchesNothing(game.get(), b); }));
    h.seconds(0.1);
    look("13-wrong-tap");
    h.tap(centreOf(game->getControl()->getToolItem(1)));
    h.seconds(0.5);
    look("14-eye-tool");
    ASSERT_TRUE(tapPicture(game.get(), [&](PicBox* b) { return matchesTarget(game.get(), b); }));
    h.seconds(0.3);
    look("15-found-one");
    h.tap(centreOf(game->getPauseItem()));
    h.frames(2);
    look("16-pause");
    h.tap(centreOf(h.find<PauseLayer>()->getButton(0)));
    h.frames(2);
    for (int taps = 0; !game->isGameEnded() && taps < 100; ++taps) {
        if (!tapPicture(game.get(), [&](PicBox* b) { return matchesTarget(game.get(), b); })) {
            h.seconds(1);
        }
    }
    h.seconds(1);
    look("17-results-won");
}

}  // namespace
