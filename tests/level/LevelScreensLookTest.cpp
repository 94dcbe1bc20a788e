/*
 * Renders the chapter selection and the level maps offscreen and saves the shots as PNG files for
 * a person to look at. Only the card test measures pixels; the others check just that a picture
 * was written and can be read back. Player values are set before a scene runs, because the scene
 * is built from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "Harness.h"
#include "components/MenuPage.h"
#include "engine/render/Image.h"
#include "level/BigLevelLayer.h"
#include "level/SmallLevel.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {

// Real frames of the level-selection screens, written to out/ for review.
class LevelScreensLookTest : public ::testing::Test {
protected:
    // Step 3 keeps the welcome note off the screen; the note's own test goes back to step 1.
    void SetUp() override {
        SqlTool::getInstance()->init();
        SqlTool::getInstance()->getLoginData();
        UserData::getInstance()->setTuturialStep(3);
    }

    // Writes the last frame to out/levels-`name`.png and reads it back.
    engine::Image shoot(const std::string& name) {
        const std::filesystem::path folder = LUMIVANE_SOURCE_DIR "/out";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / ("levels-" + name + ".png")).string();
        // A failed write is reported without stopping, so callers check the returned image for
        // being empty.
        EXPECT_TRUE(harness_.screenshot(path)) << path;
        return engine::Image::fromFile(path);
    }

    harness::Harness harness_{{.offscreen = true}};
};

// How colourful a design rectangle of a shot is: the mean of max - min channel.
double saturation(const engine::Image& shot, int left, int top, int width, int height) {
    double sum = 0;
    // Whole-number scale from design points to pixels: a 1600 by 960 shot gives 2 and 2, so point
    // (330, 60) reads pixel (660, 120). The shot must be at least 800 by 480 and not empty.
    const int sx = shot.width / 800;
    const int sy = shot.height / 480;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const uint8_t* p =
                &shot.rgba[static_cast<std::size_t>((y * sy * shot.width + x * sx) * 4)];
            // A grey pixel has equal channels and adds 0; pure red adds 255.
            sum += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
        }
    }
    return sum / (width * height);
}

TEST_F(LevelScreensLookTest, ChapterCardsLookOpenOrGreyed) {
    UserData::getInstance()->setSmallLevel(3);
    harness_.run(BigLevelLayer::scene());
    harness_.frames(2);
    const engine::Image open = shoot("chapter-1");
    harness_.find<MenuPage>()->setCenterItemByTag(4, false);
    // Lets card 4 slide into the centre, so both shots are measured over the same rectangle.
    harness_.seconds(0.6);
    const engine::Image locked = shoot("chapter-locked");
    ASSERT_FALSE(open.empty());
    ASSERT_FALSE(locked.empty());
    // The centred card's picture, top-first rows.
    EXPECT_GT(saturation(open, 330, 60, 140, 120), 2 * saturation(locked, 330, 60, 140, 120));
}

TEST_F(LevelScreensLookTest, WelcomeNote) {
    UserData::getInstance()->setTuturialStep(1);
    harness_.run(BigLevelLayer::scene());
    harness_.seconds(0.4);
    EXPECT_FALSE(shoot("welcome-note").empty());
}

TEST_F(LevelScreensLookTest, LevelMapsMidWalk) {
    // The first and the last chapter, each shot 1.5 seconds in, while the walk is under way.
    for (int chapter : {1, 7}) {
        UserData::getInstance()->setBigLevel(chapter);
        UserData::getInstance()->setSmallLevel(3);
        harness_.run(SmallLevel::scene());
        harness_.seconds(1.5);
        EXPECT_FALSE(shoot("map-" + std::to_string(chapter)).empty());
    }
}

}  // namespace
