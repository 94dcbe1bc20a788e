/*
 * Renders the menu screens off screen, saves each shot as a PNG and measures the pixels read back.
 * The start screen and the tutorial are judged by how colourful a small square around a button or
 * character is, the help pages by whether neighbouring shots differ, and the options screen only
 * by whether a picture was produced. The tests go through shoot(), which captures the last frame
 * drawn, so they let frames pass before calling it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "Harness.h"
#include "MenuTestKit.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "menus/HelpLayer.h"
#include "menus/OptionsSet.h"
#include "menus/QXLGameStartScene.h"
#include "menus/Tuturial.h"
#include "storage/SqlTool.h"

namespace {

// Real frames of the menu screens, written to out/ for review.
class MenuScreensLookTest : public ::testing::Test {
protected:
    // Writes the last frame to out/menus-`name`.png and reads it back.
    engine::Image shoot(const std::string& name) {
        const std::filesystem::path folder = LUMIVANE_SOURCE_DIR "/out";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / ("menus-" + name + ".png")).string();
        // This is EXPECT and not ASSERT because a fatal assertion returns without a value, which a
        // function returning an image cannot do.
        EXPECT_TRUE(harness_.screenshot(path)) << path;
        return engine::Image::fromFile(path);
    }

    harness::Harness harness_{{.offscreen = true}};
};

// How colourful a square of 20 design units around `at` is in a shot: the mean of max - min
// channel.
double saturation(const engine::Image& shot, engine::Vec2 at) {
    // Pixels per design unit: a shot of 1600 x 960 gives 2 on both axes.
    const int sx = shot.width / 800;
    const int sy = shot.height / 480;
    double sum = 0;
    int count = 0;
    for (int y = static_cast<int>(at.y) - 10; y < static_cast<int>(at.y) + 10; ++y) {
        for (int x = static_cast<int>(at.x) - 10; x < static_cast<int>(at.x) + 10; ++x) {
            // Design y counts upwards while image rows count downwards, so the row is flipped:
            // with sy = 2, y = 100 reads row (479 - 100) * 2 = 758. Each pixel takes 4 bytes.
            const std::size_t offset =
                (static_cast<std::size_t>((479 - y) * sy) * shot.width + x * sx) * 4;
            const uint8_t* p = &shot.rgba[offset];
            // A grey pixel adds 0, whatever its brightness; one of (200, 50, 50) adds 150.
            sum += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
            ++count;
        }
    }
    return sum / count;
}

TEST_F(MenuScreensLookTest, StartScreenBeforeAndAfterTheTutorial) {
    engine::Image shots[2];
    engine::Vec2 shop;
    for (int step : {0, 3}) {
        std::filesystem::remove(harness_.writableFolder() / "save.db");
        SqlTool::getInstance()->init();
        SqlTool::getInstance()->updateTuturialStep(step);
        harness_.run(QXLGameStartScene::scene());
        harness_.seconds(1);
        // step / 3 turns steps 0 and 3 into indexes 0 and 1.
        shots[step / 3] = shoot("start-step" + std::to_string(step));
        // The position from the second pass is used to measure both shots, so the same square is
        // compared with and without the shop button.
        shop = menutest::centreOf(
            menutest::itemAt(menutest::menusAt(harness_.find<QXLGameStartScene>(),
                                               QXLGameStartScene::kSmallButtonsZOrder)
                                 .at(0),
                             1));
    }
    EXPECT_GT(std::abs(saturation(shots[0], shop) - saturation(shots[1], shop)), 1)
        << "the shop shows from step 1 on";
}

TEST_F(MenuScreensLookTest, OptionsScreen) {
    harness_.run(OptionsSet::scene());
    harness_.frames(2);
    ASSERT_GT(shoot("options").width, 0);
}

TEST_F(MenuScreensLookTest, TutorialWithCharacterThreeAndATypedName) {
    // The tutorial is opened without the start screen, which would otherwise create the save, so
    // the test does that itself.
    SqlTool::getInstance()->init();
    SqlTool::getInstance()->getLoginData();
    harness_.run(Tuturial::scene());
    auto* tutorial = harness_.find<Tuturial>();
    harness_.tap(menutest::centreOf(harness_.findByTag(3, tutorial)));
    harness_.tap(tutorial->getChildByTag(Tuturial::kNameFieldTag)->getPosition());
    harness_.type("小明 Lee");
    harness_.frames(2);
    const engine::Image shot = shoot("tutorial");
    const double chosen = saturation(shot, menutest::centreOf(harness_.findByTag(3, tutorial)));
    const double other = saturation(shot, menutest::centreOf(harness_.findByTag(2, tutorial)));
    // The margin of 20 keeps small colour differences between the two pictures from passing as the
    // chosen state.
    EXPECT_GT(chosen, other + 20) << "the chosen character in colour, the others grey";
}

TEST_F(MenuScreensLookTest, EveryHelpPage) {
    engine::Scene* scene = engine::Scene::create();
    HelpLayer* help = HelpLayer::create();
    scene->addChild(help);
    harness_.run(scene);
    engine::Image previous;
    for (int page = 1; page <= HelpLayer::kPageCount; ++page) {
        harness_.frames(2);
        const engine::Image shot = shoot("help-" + std::to_string(page));
        ASSERT_GT(shot.width, 0);
        if (page > 1) {
            // Shots of neighbouring pages must differ in at least one byte, so a page that failed
            // to change is caught.
            EXPECT_NE(shot.rgba, previous.rgba) << "page " << page;
        }
        previous = shot;
        // The page is turned after its shot is taken, and help is not used again once the click on
        // the last page is done.
        help->onForwardClick(nullptr);
    }
}

}  // namespace
