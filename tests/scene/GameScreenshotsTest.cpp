// Screenshots of games in progress on the offscreen GLES2 path, written under out/game/ for
// review: the HUD and slots, a wrong mark, floating labels, the boss throwing, the record line.
#include <filesystem>

#include "GameFixture.h"

namespace {

// Runs on the offscreen display from fixed seed 7, so the random choices start from the same point
// on each run. The tests move the game forward by counted frames or seconds between shots, which
// makes the order of waits and shots part of what a picture shows.
class GameScreenshotsTest : public GameTest {
protected:
    GameScreenshotsTest() : GameTest(harness::Harness::Options{.offscreen = true, .seed = 7}) {}

    // Steps one frame before capturing, so a shot also advances the game and counts towards the
    // waits that follow it.
    void shoot(const std::string& name) {
        h.frames(1);
        const std::filesystem::path folder =
            std::filesystem::path(LUMIVANE_SOURCE_DIR) / "out/game";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / (name + ".png")).string();
        EXPECT_TRUE(h.screenshot(path)) << path;
        // The size floor catches a frame with almost nothing drawn, which PNG packs into far fewer
        // bytes.
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    }
};

}  // namespace

TEST_F(GameScreenshotsTest, HudSlotsAWrongMarkAndFloatingLabels) {
    GameScene* game = startGame({.chapter = 3, .level = 24});
    h.seconds(1.5);
    shoot("hud_and_slots");
    ASSERT_NE(tapPicture(game, [game](PicBox* b) { return matchesNothing(game, b); }), nullptr);
    h.seconds(0.1);
    shoot("wrong_mark");
    h.seconds(1);
    ASSERT_NE(tapPicture(game, [game](PicBox* b) { return matchesTarget(game, b); }), nullptr);
    h.seconds(0.3);
    shoot("floating_labels");
    game->getControl()->setTimeLeft(9);
    h.seconds(1.2);
    shoot("last_ten_seconds");
    // Bounded at 30 frames, so bars that stay hidden fail the check below instead of looping
    // forever.
    for (int frame = 0; frame < 30 && !game->getTopWarningBar()->isVisible(); ++frame) h.frames(1);
    EXPECT_TRUE(game->getTopWarningBar()->isVisible());
    shoot("warning_bars");
}

TEST_F(GameScreenshotsTest, TheBossThrowing) {
    GameScene* game = startGame({.chapter = 2, .boss = true});
    // Waits are counted in frames here. With the extra frame of each shot, the pictures fall on
    // frames 637, 662 and 703 after the start.
    h.frames(600 + 36);
    ASSERT_NE(game->getBossSprite(), nullptr);
    shoot("boss_hopping");
    h.frames(12 + 12);
    shoot("boss_throwing");
    h.frames(40);
    shoot("boss_landed");
}

TEST_F(GameScreenshotsTest, EndlessRecordLineAndACoinLevel) {
    GameScene* endless = startGame({.mode = ModeEndless, .chapter = 5});
    tapPicture(endless, [endless](PicBox* b) { return matchesTarget(endless, b); });
    h.seconds(2.5);
    shoot("endless_record");
    startGame({.mode = ModeCoinBonus, .chapter = 4});
    h.seconds(1);
    shoot("coin_level");
}
