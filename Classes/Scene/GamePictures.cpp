/*
 * Keeps textures alive by holding references to them in two maps keyed by file name. `preload`
 * works out the files from the profile and the stage and asks for each asynchronously; a texture
 * enters its map when its callback runs. `uploadArrived` works through whatever is there by then,
 * so it can be called again as more come in. `releaseScreenPictures` empties one map and leaves
 * the other alone.
 */
#include "Scene/GamePictures.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "level/StageConfig.h"
#include "pic/PicData.h"
#include "player/UserData.h"

namespace {
// The ready layer draws one of them at random; asking for all three takes no random number.
constexpr int kReadyBackgrounds = 3;
}  // namespace

GamePictures* GamePictures::getInstance() {
    static GamePictures* instance = new GamePictures();
    return instance;
}

std::vector<std::string> GamePictures::forNextGame() {
    const UserData* user = UserData::getInstance();
    const std::string chapter = std::to_string(user->getBigLevel());
    std::vector<std::string> pictures = {
        "UI/loading/uiloading_bg.jpg",
        "level/game/bg" + chapter + "_alpha.png",
        "UI/ui_inf.png",
        "level/game/block" + chapter + ".png",
        "level/game/stage" + chapter + ".png",
        "UI/pauseBtn.png",
        "item/eye.png",
        "item/time.png",
        "item/brush.png",
        "item/throw.png",
        "store/coinImg.png",
        "mapEditor/path.png",
        "UI/objCard.png",
        "UI/findThisBoard.png",
        "UI/button_end_menu.png",
        "UI/button_end_continue.png",
        "boss/" + std::to_string(user->getCurrentRole()) + ".png",
        "UI/counter.png",
    };
    for (int background = 1; background <= kReadyBackgrounds; ++background) {
        pictures.push_back("level/start/" + std::to_string(background) + ".jpg");
    }
    const StageConfig* stage = StageConfig::getInstance();
    // The same test by which the ready layer adds its second portrait, so the boss picture is
    // asked for just when that layer shows it.
    if (stage->gameMode == ModeNormal && stage->getIsBoss()) {
        pictures.push_back("boss/" + std::to_string(StageConfig::getBossImg(user->getBigLevel())) +
                           ".png");
    }
    return pictures;
}

void GamePictures::ask(const std::string& picture, Held& holder) {
    engine::TextureCache::getInstance().addImageAsync(picture,
                                                      [&holder, picture](engine::Texture* texture) {
                                                          // A failed load leaves no entry, so `uploadArrived`
                                                          // meets no null texture. The callback may keep a
                                                          // reference to the map because the single holder is
                                                          // never deleted.
                                                          if (texture) holder[picture] = texture;
                                                      });
}

void GamePictures::preload() {
    for (const std::string& picture : forNextGame()) ask(picture, screens);
    PicData* catalogue = PicData::getInstance();
    // The atlas names come from the catalogue, so it has to be loaded before they are listed.
    if (catalogue->getPictures().empty()) catalogue->loadFile("image.xml");
    for (const std::string& atlas : catalogue->atlasFiles()) ask(atlas, atlases);
}

void GamePictures::releaseScreenPictures() {
    screens.clear();
}

void GamePictures::uploadArrived(int count) {
    engine::Renderer* renderer = engine::Director::getInstance().getRenderer();
    if (!renderer) return;
    for (const Held* holder : {&screens, &atlases}) {
        for (const auto& [picture, texture] : *holder) {
            if (count <= 0) return;
            // Only an upload that reports true uses up the count: with a count of 2 the walk
            // passes over entries that report false until two have succeeded or both maps are
            // through.
            if (renderer->upload(texture.get())) --count;
        }
    }
}
