// Real frames of the versus screens, written to out/ for review: the start screen, a match in
// progress, a pause on one half and the two finish screens.
#include <filesystem>
#include <string>

#include "Scene/GamePKFinish.h"
#include "Scene/ScenePKStart.h"
#include "VersusFixture.h"
#include "engine/render/Image.h"

namespace {

class VersusLookTest : public VersusTest {
protected:
    VersusLookTest() : VersusTest({.offscreen = true}) {}

    // Writes the last frame to out/versus-`name`.png and reads it back.
    engine::Image shoot(const std::string& name) {
        const std::filesystem::path folder = LUMIVANE_SOURCE_DIR "/out";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / ("versus-" + name + ".png")).string();
        EXPECT_TRUE(h.screenshot(path)) << path;
        return engine::Image::fromFile(path);
    }
};

}  // namespace

TEST_F(VersusLookTest, TheVersusStartScreen) {
    h.run(ScenePKStart::create());
    h.frames(2);
    const engine::Image frame = shoot("start");
    EXPECT_FALSE(frame.empty());
}

TEST_F(VersusLookTest, AMatchInProgressAPauseOnOneHalfAndTheFinishScreens) {
    ItemManager::getInstance()->setBombItem(4);
    ScenePK* match = startMatch();
    tapPicture(match->getLeftLayer(),
               [left = match->getLeftLayer()](PicBox* b) { return matchesTarget(left, b); });
    match->getRightLayer()->playBossEffect(0);
    h.seconds(1.6);
    EXPECT_FALSE(shoot("match").empty());
    match->getLeftLayer()->doPause(nullptr);
    h.frames(2);
    EXPECT_FALSE(shoot("pause").empty());
    match->getRightLayer()->gameOver();
    h.seconds(0.5);
    ASSERT_EQ(h.findAll<GamePKFinish>().size(), 2u);
    EXPECT_FALSE(shoot("finish").empty());
}
