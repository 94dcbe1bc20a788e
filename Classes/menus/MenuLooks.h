#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/ui/MenuItemSprite.h"

namespace engine {
class Sprite;
}

// The picture looks that the menu screens build their buttons from.
namespace menulooks {

// How a picture button draws its picture.
struct ButtonLook {
    float normalScale = 1;
    float pressedScale = 1;
    // The touch area as a fraction of the button's size.
    float hitArea = 1;
    // Where the pressed look sits, in halves of the picture's unscaled size.
    engine::Vec2 pressedShift{};
};

// The close, OK, back and forward buttons of the tutorial and the help pages.
inline const ButtonLook kDialogButton{.normalScale = 0.7f, .pressedScale = 0.69f, .hitArea = 0.7f};

// A sprite of `file` at `scale`; null when the picture cannot be loaded.
engine::Sprite* picture(const std::string& file, float scale = 1);

// Moves a look that was given to a menu item by `shift` times half its unscaled size (so a
// shrunken pressed look can stay centred).
void shiftLook(engine::Node* look, engine::Vec2 shift);

// A button drawn by `file` as `look` says; null when the picture cannot be loaded.
engine::MenuItemSprite* pictureButton(const std::string& file, const ButtonLook& look,
                                      engine::MenuItem::Callback callback);

// Gives `button` the looks `pictureButton` would make from `file`; false (nothing changed)
// when the picture cannot be loaded.
bool setButtonPictures(engine::MenuItemSprite* button, const std::string& file,
                       const ButtonLook& look);

}  // namespace menulooks
