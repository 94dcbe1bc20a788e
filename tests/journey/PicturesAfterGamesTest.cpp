// What the texture cache keeps once a game is over: a long run of games must not pile up the
// pictures of every chapter, nor a second copy of an atlas that the picture frames still hold.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "../scene/GameFixture.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "level/BigLevelLayer.h"
#include "level/SmallLevel.h"

namespace {

class PicturesAfterGames : public GameTest {
protected:
    // The textures the field's pictures draw from, by file.
    static std::map<std::string, std::set<const engine::Texture*>> atlasesOnField(
        const GameScene* game) {
        std::map<std::string, std::set<const engine::Texture*>> atlases;
        for (const PicBox* box : game->getWorld()->getBoxes()) {
            const engine::Texture* texture = box->getView()->getTexture();
            atlases[texture->name()].insert(texture);
        }
        return atlases;
    }
    // A texture of the picture `name` alive anywhere, or null.
    static const engine::Texture* live(const std::string& name) {
        const std::string path = engine::FileUtils::getInstance().fullPathForFilename(name);
        return engine::Texture::findLive(std::filesystem::absolute(path).lexically_normal());
    }
    static bool alive(const std::string& name) { return live(name) != nullptr; }
    // The game's background picture in `chapter`.
    static std::string backgroundOf(int chapter) {
        return "level/game/bg" + std::to_string(chapter) + "_alpha.png";
    }
    // Another screen replaces the game, and a frame passes after it is gone.
    void leaveGame() {
        h.run(engine::Scene::create());
        h.frames(2);
    }
};

TEST_F(PicturesAfterGames, AfterEveryChapterOnlyTheLatestPicturesStayCached) {
    for (int chapter = 1; chapter <= 7; ++chapter) {
        chooseGame({.chapter = chapter});
        h.run(SmallLevel::scene());
        startGame({.chapter = chapter});
        ASSERT_TRUE(alive(backgroundOf(chapter)));
        leaveGame();
    }
    EXPECT_NE(engine::TextureCache::getInstance().textureForKey(backgroundOf(7)), nullptr)
        << "kept for the next game of the chapter";
    for (int chapter : {1, 2, 3}) {
        EXPECT_FALSE(alive(backgroundOf(chapter))) << chapter;
        EXPECT_FALSE(alive("level/map/" + std::to_string(chapter) + "_iPad_alpha.jpg")) << chapter;
    }
    // Nothing is on the screen: what is alive is the allowance and the atlases the picture
    // frames hold for the life of the process.
    size_t atlasBytes = 0;
    for (const char* atlas : {"pic/P1.png", "pic/P2.png", "pic/P3.png"}) {
        if (const engine::Texture* t = live(atlas)) {
            atlasBytes += t->pixelBytes();
        }
    }
    EXPECT_LE(engine::Texture::liveBytes() - atlasBytes, GameScene::kPicturesKeptBetweenGames);
}

TEST_F(PicturesAfterGames, GamesAfterTheChapterSelectionShareOneCopyOfEachAtlas) {
    startGame();
    for (int visit = 0; visit < 3; ++visit) {
        // The chapter selection drops every cached texture when it is left.
        h.run(BigLevelLayer::scene());
        leaveGame();
        GameScene* game = startGame({.level = 2 + visit});
        for (const auto& [file, textures] : atlasesOnField(game)) {
            EXPECT_EQ(textures.size(), 1u) << file << " after visit " << visit;
        }
    }
}

}  // namespace
