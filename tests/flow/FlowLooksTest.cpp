#include <filesystem>
#include <string>

#include "FlowFixture.h"
#include "Scene/LevelUp.h"
#include "Scene/PauseLayer.h"
#include "engine/render/Image.h"

namespace {

// Real frames of the screens around a game, written to out/ for review.
class FlowLooksTest : public FlowTest {
protected:
    FlowLooksTest() : FlowTest({.offscreen = true}) {}

    // Writes the last frame to out/flow-`name`.png and reads it back.
    engine::Image shoot(const std::string& name) {
        const std::filesystem::path folder = LUMIVANE_SOURCE_DIR "/out";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / ("flow-" + name + ".png")).string();
        EXPECT_TRUE(h.screenshot(path)) << path;
        return engine::Image::fromFile(path);
    }
};

TEST_F(FlowLooksTest, ReadyLayerWithTheCountdown) {
    SceneReady* ready = openReady({.chapter = 2, .level = 9, .boss = true});
    h.frames(1);
    EXPECT_GT(shoot("ready").width, 0);
    ready->getReadyLayer()->clickContinue(nullptr);
    h.seconds(0.5);
    EXPECT_GT(shoot("countdown").width, 0);
}

TEST_F(FlowLooksTest, PauseDialog) {
    ASSERT_NE(pauseWithTwoTasks(), nullptr);
    EXPECT_GT(shoot("pause").width, 0);
}

TEST_F(FlowLooksTest, WonAndFailedResults) {
    GameScene* game = startGame();
    game->gamePass();
    GameFinish* won = results();
    h.seconds(3);
    EXPECT_EQ(won->getPanel()->getLitStars(), 3);
    EXPECT_GT(shoot("won").width, 0);

    startGame()->gameOver();
    results();
    h.seconds(1);
    EXPECT_GT(shoot("failed").width, 0);
}

TEST_F(FlowLooksTest, LevelUpAndTaskCards) {
    UserData::getInstance()->setUserExp(200);
    finishedTask(4, 6);
    startGame()->gamePass();
    GameFinish* finish = results();
    h.seconds(1);
    EXPECT_GT(shoot("level-up").width, 0);
    pressOk(h.find<LevelUp>(finish));
    h.seconds(0.6);
    EXPECT_GT(shoot("task").width, 0);
}

}  // namespace
