// Screenshots of the field and the target panel on the offscreen GLES2 path, written under
// out/field/ for review.
#include <filesystem>

#include "FieldFixture.h"
#include "Scene/FindThis.h"
#include "pic/TransPoint.h"

namespace {

// Every test here renders offscreen with the same seed. The pictures are meant to be looked at;
// the tests themselves only check that each file was written and is not suspiciously small.
class FieldScreenshotsTest : public FieldTest {
protected:
    FieldScreenshotsTest() : FieldTest(harness::Harness::Options{.offscreen = true, .seed = 7}) {}

    // The field as the game shows it: over the chapter's background, lifted by 12 units.
    PicWorld* showGameField(int chapter, GameMode mode = ModeNormal) {
        // Content, chapter and mode have to be in place before the field is created and filled,
        // since neither create() nor place() is given them.
        loadRealContent();
        UserData::getInstance()->setBigLevel(chapter);
        StageConfig::getInstance()->gameMode = mode;
        engine::Scene* scene = engine::Scene::create();
        // A chapter without a background image still gets its field, just with nothing behind it.
        if (engine::Sprite* bg =
                engine::Sprite::create("level/game/bg" + std::to_string(chapter) + "_alpha.png")) {
            bg->setScaleX(800 / bg->getContentSize().width);
            // The background covers 395 of the screen's 480 units in height.
            bg->setScaleY((480 - 85) / bg->getContentSize().height);
            bg->setPosition(400, 240);
            scene->addChild(bg, 2);
        }
        PicWorld* world = PicWorld::create(2880, 456, 50);
        world->setDragRange(800);
        world->place();
        world->setPosition(0, 12);
        scene->addChild(world, 3);
        h.run(scene);
        return world;
    }
    void shoot(const std::string& name) {
        // Steps one frame so that changes made since the last one, such as a scroll, are in the
        // picture.
        h.frames(1);
        const std::filesystem::path folder =
            std::filesystem::path(LUMIVANE_SOURCE_DIR) / "out/field";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / (name + ".png")).string();
        EXPECT_TRUE(h.screenshot(path)) << path;
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    }
    // Moves the pictures and the effects together, as a drag does; otherwise spots and clouds
    // would part from the pictures beneath them.
    static void scrollTo(PicWorld* world, float x) {
        world->getPicsLayer()->setPosition(x, 50);
        world->getEffectLayer()->setPosition(x, 50);
    }
};

}  // namespace

TEST_F(FieldScreenshotsTest, ChapterOneAtItsLeftEndMiddleAndRightEnd) {
    PicWorld* world = showGameField(1);
    shoot("chapter1_left");
    // minX is the right end, 800 - 2880 = -2080, so half of it, -1040, is the middle.
    scrollTo(world, world->getMinX() / 2);
    shoot("chapter1_middle");
    scrollTo(world, world->getMinX());
    shoot("chapter1_right");
}

TEST_F(FieldScreenshotsTest, ChapterSevenAndACoinField) {
    PicWorld* world = showGameField(7);
    scrollTo(world, -1200);
    shoot("chapter7");
    // Runs a second field in a new scene, so the pointer to the first one is not used again.
    showGameField(2, ModeCoinBonus);
    shoot("coin_field");
}

TEST_F(FieldScreenshotsTest, ADirtSpotAndASmokeCloud) {
    PicWorld* world = showGameField(3);
    // The dirt spot lives for the slow time left, so the slow-down has to start first.
    world->moveSlow();
    world->showShitEffect(TransPoint::create(250, 180));
    world->showBombEffect(TransPoint::create(560, 190));
    // Long enough for the spot to finish growing, which takes 0.3 s, and well before either effect
    // ends.
    h.seconds(1.5);
    shoot("dirt_and_smoke");
}

TEST_F(FieldScreenshotsTest, TheTargetPanelOverTheField) {
    PicWorld* world = showGameField(1);
    std::vector<std::string> lines;
    for (const auto& [kind, count] : world->getKindsInWorld()) {
        // Takes the first three kinds that occur at least twice, written as "kind x count".
        if (lines.size() < 3 && count >= 2) lines.push_back(kind + " x " + std::to_string(count));
    }
    FindThis* panel = FindThis::create();
    panel->setPosition(400, 240);
    h.scene()->addChild(panel, 10);
    panel->showThings(lines, false);
    h.seconds(1);
    shoot("target_panel");
}
