/*
 * Makes and updates the small nodes of a panel. The makers attach each node to its parent at once,
 * so the returned pointer serves only later changes.
 */
#include "Scene/VersusLooks.h"

#include "GameFont.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace versuslooks {

engine::Label* label(engine::Node* parent, const std::string& text, float fontSize,
                     engine::Color3B color) {
    engine::Label* made = engine::Label::create(text, kGameFont, fontSize);
    if (!made) return nullptr;
    made->setColor(color);
    parent->addChild(made);
    return made;
}

engine::Sprite* portrait(engine::Node* parent, float scale) {
    // Starts without a texture; showWhole() can supply one later.
    engine::Sprite* made = engine::Sprite::create();
    made->setScale(scale);
    parent->addChild(made);
    return made;
}

void showWhole(engine::Sprite* sprite, engine::Texture* texture) {
    // A null texture leaves the sprite's present picture in place.
    if (sprite && texture) sprite->setTexture(texture);
}

void showNumber(engine::Label* label, int value) {
    if (label) label->setString(std::to_string(value));
}

}  // namespace versuslooks
