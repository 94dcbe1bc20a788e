/*
 * Brings up the ready, pause, results, level-up and task screens through the flow fixture and
 * saves a picture of each. Every test steps time until the screen has settled before it shoots,
 * because a shot holds the last frame drawn. Each picture is read back from disk, and a width
 * above zero shows that it was written and could be decoded. The pause test goes further and
 * measures the pixels behind its purchase labels.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Config/Lang.h"
#include "FlowFixture.h"
#include "Scene/LevelUp.h"
#include "Scene/PauseLayer.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"

namespace {

// Real frames of the screens around a game, written to out/ for review.
class FlowLooksTest : public FlowTest {
protected:
    FlowLooksTest() : FlowTest({.offscreen = true}) {}

    // Writes the last frame to out/flow-`name`.png and reads it back.
    engine::Image shoot(const std::string& name) {
        // The macro must be a string literal, since it is joined to the folder name at compile
        // time.
        const std::filesystem::path folder = LUMIVANE_SOURCE_DIR "/out";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / ("flow-" + name + ".png")).string();
        // A fatal assertion cannot be used in a function that returns a value, so callers check
        // the width of the image.
        EXPECT_TRUE(h.screenshot(path)) << path;
        return engine::Image::fromFile(path);
    }
};

TEST_F(FlowLooksTest, ReadyLayerWithTheCountdown) {
    SceneReady* ready = openReady({.chapter = 2, .level = 9, .boss = true});
    h.frames(1);
    EXPECT_GT(shoot("ready").width, 0);
    // Half a second later the countdown of about three seconds is still running.
    ready->getReadyLayer()->clickContinue(nullptr);
    h.seconds(0.5);
    EXPECT_GT(shoot("countdown").width, 0);
}

// The spread of brightness (0 to 255) over the design rectangle that `label` covers in a shot.
int brightnessSpread(const engine::Image& shot, const engine::Label& label) {
    // The shot must be a whole multiple of the 800 x 480 design size; at 1600 x 960 both factors
    // are 2.
    const int sx = shot.width / 800;
    const int sy = shot.height / 480;
    const engine::Vec2 origin = label.convertToWorldSpace({0, 0});
    const engine::Size size = label.getContentSize();
    int lowest = 255;
    int highest = 0;
    for (int y = static_cast<int>(origin.y); y < static_cast<int>(origin.y + size.height); ++y) {
        for (int x = static_cast<int>(origin.x); x < static_cast<int>(origin.x + size.width); ++x) {
            // Design heights count from the bottom and image rows from the top, hence 479 - y. At
            // 1600 x 960 the point 10, 470 is row 18, column 20. Four bytes make a pixel, and one
            // pixel is read per design unit.
            const uint8_t* p =
                &shot.rgba[(static_cast<std::size_t>((479 - y) * sy) * shot.width + x * sx) * 4];
            // The weights add up to ten, so white gives 255 and pure green 153.
            const int brightness = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
            lowest = std::min(lowest, brightness);
            highest = std::max(highest, brightness);
        }
    }
    // A label with no area leaves the starting values, giving -255, which fails the caller's
    // check.
    return highest - lowest;
}

TEST_F(FlowLooksTest, PauseDialogWithReadablePurchaseLabels) {
    PauseLayer* pause = pauseWithTwoTasks();
    ASSERT_NE(pause, nullptr);
    const engine::Image shot = shoot("pause");
    ASSERT_GT(shot.width, 0);
    const std::string buy = Lang::getInstance()->getValueByKey("store_buy");
    int labels = 0;
    for (engine::Label* label : h.findAll<engine::Label>(pause)) {
        if (label->getString() != buy) continue;
        ++labels;
        EXPECT_GT(brightnessSpread(shot, *label), 100) << "the text stands out from the panel";
    }
    // Without this count the loop would pass even if no label matched.
    EXPECT_EQ(labels, 2);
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
    // Experience and the finished task have to be in place before the game is won, as the results
    // then show the level-up card first and the task card after it is closed.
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
