// What the texture cache keeps once a game is over: a long run of games must not pile up the
// pictures of every chapter, nor a second copy of an atlas that the picture frames still hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "../scene/GameFixture.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "level/BigLevelLayer.h"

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
    // Whether a texture of the picture `name` is alive anywhere.
    static bool alive(const std::string& name) {
        const std::string path = engine::FileUtils::getInstance().fullPathForFilename(name);
        return engine::Texture::findLive(std::filesystem::absolute(path).lexically_normal()) !=
               nullptr;
    }
    // Another screen replaces the game, and a frame passes after it is gone.
    void leaveGame() {
        h.run(engine::Scene::create());
        h.frames(2);
    }
};

TEST_F(PicturesAfterGames, LeavingAGameLetsGoOfItsChapterPictures) {
    for (int chapter : {2, 5, 7}) {
        SCOPED_TRACE(chapter);
        const std::string background = "level/game/bg" + std::to_string(chapter) + "_alpha.png";
        const std::string tag = "level/game/stage" + std::to_string(chapter) + ".png";
        startGame({.chapter = chapter});
        ASSERT_TRUE(alive(background));
        ASSERT_TRUE(alive(tag));
        leaveGame();
        EXPECT_EQ(engine::TextureCache::getInstance().textureForKey(background), nullptr);
        EXPECT_FALSE(alive(background));
        EXPECT_FALSE(alive(tag));
    }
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
