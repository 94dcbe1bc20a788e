#include <cstdint>
#include <set>
#include <string>

#include "FlowFixture.h"
#include "Scene/GamePictures.h"
#include "Scene/PopUpCard.h"
#include "components/MenuPage.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "level/BigLevelLayer.h"
#include "level/SmallLevel.h"
#include "menus/QXLGameStartScene.h"
#include "pic/PicData.h"

namespace {

// Games reached as a player reaches them (chapter selection, the level map's walk with its task
// offer, the game start's cover), counting the pictures decoded on the way.
class GameStartDecodesTest : public FlowTest {
protected:
    GameStartDecodesTest() = default;
    explicit GameStartDecodesTest(harness::Harness::Options options) : FlowTest(options) {}

    // Chapter selection, and a tap on its centred card: chapter 1's level map.
    void openChapterOne() {
        if (!h.find<BigLevelLayer>()) h.run(BigLevelLayer::scene());
        ASSERT_NE(h.find<MenuPage>(), nullptr);
        h.tap({400, 300});
        h.frames(1);
        ASSERT_NE(h.find<SmallLevel>(), nullptr);
    }
    // Lets the map's walk end, closing its task offer, until the game start opens.
    void walkToTheGameStart() {
        bool offerClosed = false;
        for (int frame = 0; frame < 600 && !h.find<SceneReady>(); ++frame) {
            if (auto* offer = h.find<TaskInfo>(); offer && !offerClosed) {
                pressOk(offer);
                offerClosed = true;
            }
            h.frames(1);
        }
        ASSERT_NE(h.find<SceneReady>(), nullptr);
    }
    // Steps the game start's frames until its game is built; the pictures the main thread
    // decoded in the frame that built it.
    uint64_t mainThreadDecodesInTheBuildFrame() {
        SceneReady* ready = h.find<SceneReady>();
        for (int frame = 0; frame < 200; ++frame) {
            const uint64_t before = engine::Image::decodeCountOnThisThread();
            h.frames(1);
            if (ready->getGame()) return engine::Image::decodeCountOnThisThread() - before;
        }
        ADD_FAILURE() << "the game was never built";
        return 0;
    }
    // The field's atlases as the texture cache has them.
    static std::vector<engine::Texture*> atlasTextures() {
        std::vector<engine::Texture*> textures;
        for (const std::string& atlas : PicData::getInstance()->atlasFiles()) {
            textures.push_back(engine::TextureCache::getInstance().textureForKey(atlas));
        }
        return textures;
    }
    // Runs the countdown and a second of play, and passes the game: the results screen.
    GameFinish* playToTheResults() {
        SceneReady* ready = h.find<SceneReady>();
        h.tap(centreOf(ready->getReadyLayer()->getMenu()->getChildren().back().get()));
        h.seconds(4.1);
        ready->getGame()->gamePass();
        GameFinish* finish = results();
        // The pop-ups the game earned lock the results' buttons until they are closed.
        for (int card = 0; finish && card < 10; ++card) {
            auto* popUp = h.find<PopUpCard>(finish);
            if (!popUp) break;
            pressOk(popUp);
        }
        return finish;
    }
};

TEST_F(GameStartDecodesTest, TheFirstGameOfARunDecodesNoPictureOnTheMainThreadWhenItIsBuilt) {
    openChapterOne();
    walkToTheGameStart();
    EXPECT_EQ(mainThreadDecodesInTheBuildFrame(), 0u);
}

TEST_F(GameStartDecodesTest, AGameStartedStraightFromChapterSelectionDecodesNoneEither) {
    // The endless card skips the map: the cover's time is all there is.
    h.run(BigLevelLayer::scene());
    h.find<BigLevelLayer>()->clickNoLimitMode(nullptr);
    h.frames(2);
    ASSERT_NE(h.find<SceneReady>(), nullptr);
    EXPECT_EQ(mainThreadDecodesInTheBuildFrame(), 0u);
}

// The same with real pixels, where pictures are uploaded to the device.
class GameStartUploadsTest : public GameStartDecodesTest {
protected:
    GameStartUploadsTest() : GameStartDecodesTest(harness::Harness::Options{.offscreen = true}) {}
};

TEST_F(GameStartUploadsTest, TheFrameThatBuildsTheGameUploadsNoneOfItsPictures) {
    openChapterOne();
    walkToTheGameStart();
    std::vector<std::string> pictures = GamePictures::forNextGame();
    const std::vector<std::string> atlases = PicData::getInstance()->atlasFiles();
    pictures.insert(pictures.end(), atlases.begin(), atlases.end());
    // Those of the game's pictures with a device copy before the frame that built the game.
    std::set<const engine::Texture*> uploaded;
    SceneReady* ready = h.find<SceneReady>();
    for (int frame = 0; frame < 200 && !ready->getGame(); ++frame) {
        uploaded.clear();
        for (const std::string& picture : pictures) {
            const engine::Texture* texture =
                engine::TextureCache::getInstance().textureForKey(picture);
            if (texture && texture->deviceTexture(h.renderer())) uploaded.insert(texture);
        }
        h.frames(1);
    }
    ASSERT_NE(ready->getGame(), nullptr);
    int drawnFromFiles = 0;
    std::set<std::string> uploadedInTheBuildFrame;
    for (const engine::Sprite* sprite : h.findAll<engine::Sprite>()) {
        const engine::Texture* texture = sprite->getTexture();
        // Labels draw the text they make; only pictures from files can be uploaded ahead.
        if (!texture || texture->name().front() != '/') continue;
        ++drawnFromFiles;
        if (!uploaded.count(texture)) uploadedInTheBuildFrame.insert(texture->name());
    }
    EXPECT_EQ(uploadedInTheBuildFrame, std::set<std::string>{});
    EXPECT_GT(drawnFromFiles, 20);
}

// The ways from a game's results to the next game.
struct WayBack {
    const char* name;
    void (*leave)(GameFinish* results);
    // Whether the way passes the start screen and chapter selection, which empty the texture
    // cache as they are left: all but the field's atlases are then decoded again, off the main
    // thread.
    bool throughTheMenus;
};
void PrintTo(const WayBack& way, std::ostream* out) {
    *out << way.name;
}

class SecondGameDecodesTest : public GameStartDecodesTest,
                              public ::testing::WithParamInterface<WayBack> {};

TEST_P(SecondGameDecodesTest, TheSecondGameOfARunDecodesNoPictureOrNoneOnTheMainThread) {
    openChapterOne();
    walkToTheGameStart();
    mainThreadDecodesInTheBuildFrame();
    GameFinish* finish = playToTheResults();
    ASSERT_NE(finish, nullptr);
    const std::vector<engine::Texture*> firstAtlases = atlasTextures();
    GetParam().leave(finish);
    h.frames(2);
    if (auto* start = h.find<QXLGameStartScene>()) {
        start->clickStart(nullptr);
        h.seconds(1.5);
        ASSERT_NO_FATAL_FAILURE(openChapterOne());
    }
    const uint64_t before = engine::Image::decodeCount();
    ASSERT_NO_FATAL_FAILURE(walkToTheGameStart());
    EXPECT_EQ(mainThreadDecodesInTheBuildFrame(), 0u);
    h.tap(centreOf(h.find<SceneReady>()->getReadyLayer()->getMenu()->getChildren().back().get()));
    h.seconds(4.1);
    if (!GetParam().throughTheMenus) {
        EXPECT_EQ(engine::Image::decodeCount() - before, 0u);
    }
    EXPECT_EQ(atlasTextures(), firstAtlases) << "the same atlases, never let go";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SecondGameDecodesTest,
    ::testing::Values(WayBack{"continue to the level map",
                              [](GameFinish* results) { results->click_continue(nullptr); }, false},
                      WayBack{"the start screen, chapter selection and the level map",
                              [](GameFinish* results) { results->click_menu(nullptr); }, true}));

}  // namespace
