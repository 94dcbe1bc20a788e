#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

// The pictures of the next single-player game (the game start's cover and ready layer, the HUD,
// the chapter's backgrounds, the field's atlases), asked for from the texture loader's thread
// while the level map or the game start's cover is up, so that building the game decodes none of
// them on the main thread, and made into device textures a few a frame under the cover, so that
// its first frame uploads none of them either. The menus on the way empty the texture cache as
// they are left: the pictures are held until the game is left, the field's atlases for the whole
// run, so that no later game decodes an atlas again.
class GamePictures {
public:
    // The process-wide holder, created on first use.
    static GamePictures* getInstance();

    // Asks for the pictures of the game the profile and `StageConfig` describe now. Reads the
    // catalogue if none is loaded.
    void preload();
    // Lets go of the pictures but the atlases, as the game is left: the texture cache then
    // keeps or drops them like any other.
    void releaseScreenPictures();
    // Makes the device textures of up to `count` of the pictures that have arrived and have
    // none yet, with the director's renderer.
    void uploadArrived(int count);
    // The pictures of the game's screens but the atlases, in the order they are asked for.
    [[nodiscard]] static std::vector<std::string> forNextGame();

private:
    using Held = std::map<std::string, engine::RefPtr<engine::Texture>>;
    GamePictures() = default;
    // Asks for `picture`, kept in `holder` once it is in.
    void ask(const std::string& picture, Held& holder);

    Held atlases;
    Held screens;
};
