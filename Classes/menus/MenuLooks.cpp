/*
 * Builds menu buttons that use one picture for both looks, differing in scale and position, and
 * can swap that picture later.
 */
#include "menus/MenuLooks.h"

#include "engine/render/Sprite.h"

namespace menulooks {

engine::Sprite* picture(const std::string& file, float scale) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (sprite) sprite->setScale(scale);
    return sprite;
}

void shiftLook(engine::Node* look, engine::Vec2 shift) {
    if (!look) return;
    const engine::Size size = look->getContentSize();
    // A 200 by 100 picture with a shift of 0.1 both ways goes to x = 10, y = 5.
    look->setPosition(size.width * shift.x * 0.5f, size.height * shift.y * 0.5f);
}

engine::MenuItemSprite* pictureButton(const std::string& file, const ButtonLook& look,
                                      engine::MenuItem::Callback callback) {
    engine::Sprite* normal = picture(file, look.normalScale);
    if (!normal) return nullptr;
    engine::MenuItemSprite* button =
        engine::MenuItemSprite::create(normal, nullptr, std::move(callback));
    // Replaces the sprite the button was created with and adds the pressed look, so new and
    // changed buttons are set up by the same code.
    setButtonPictures(button, file, look);
    return button;
}

bool setButtonPictures(engine::MenuItemSprite* button, const std::string& file,
                       const ButtonLook& look) {
    engine::Sprite* normal = picture(file, look.normalScale);
    engine::Sprite* pressed = picture(file, look.pressedScale);
    // Both sprites are checked before the button is touched, so a failure cannot leave it half
    // changed.
    if (!normal || !pressed) return false;
    button->setNormalImage(normal);
    button->setSelectedImage(pressed);
    shiftLook(pressed, look.pressedShift);
    button->setHitAreaScale(look.hitArea);
    return true;
}

}  // namespace menulooks
