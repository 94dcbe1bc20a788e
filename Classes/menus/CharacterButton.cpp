/*
 * Shows a character's choice by swapping the menu item's two looks: `create` passes the colour
 * face as the normal picture and the grey one as the pressed picture, and `unselected` picks
 * between them from `chosen`.
 */
#include "menus/CharacterButton.h"

#include <string>

#include "engine/render/Sprite.h"

CharacterButton* CharacterButton::create(int id, Callback callback) {
    const std::string face = "boss/" + std::to_string(id);
    engine::Sprite* colour = engine::Sprite::create(face + ".png");
    engine::Sprite* greyed = engine::Sprite::create(face + "_bw.png");
    if (!colour || !greyed) return nullptr;
    auto* button = new CharacterButton();
    button->autorelease();
    button->initWithImages(colour, greyed, nullptr, std::move(callback));
    button->setChosen(false);
    return button;
}

void CharacterButton::setChosen(bool isChosen) {
    chosen = isChosen;
    // Repaints from `chosen`, so the flag must be set first.
    unselected();
}

void CharacterButton::unselected() {
    if (chosen) {
        MenuItemSprite::unselected();
    } else {
        MenuItemSprite::selected();
    }
}
