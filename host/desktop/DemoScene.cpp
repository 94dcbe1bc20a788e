/*
 * Builds a scene out of labels, a menu, particles and sprites whose only picture is drawn in code.
 * `createDemoScene` makes one disc texture and shares it between the snow and the row of sprites,
 * and it links the buttons to a status label that shows the last one pressed. Parts that cannot be
 * created are mostly left out, so the scene still comes up without them.
 */
#include "DemoScene.h"

#include <algorithm>
#include <cmath>
#include "engine/actions/Actions.h"

#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

namespace desktop {
namespace {

const char* const kFont = "Arial";

// Returns null when the label cannot be made, which the callers check before adding it.
engine::Label* label(const std::string& text, float size, engine::Vec2 at) {
    engine::Label* made = engine::Label::create(text, kFont, size);
    if (made) made->setPosition(at);
    return made;
}

// A label that bounces when pressed: the menu item's normal and selected looks.
engine::MenuItemSprite* button(const std::string& text, engine::Label* status) {
    engine::Label* normal = engine::Label::create(text, kFont, 30);
    engine::Label* selected = engine::Label::create(text, kFont, 30);
    if (!normal || !selected) return nullptr;
    selected->setColor({255, 220, 90});
    // The closure copies `text` but keeps `status` as a bare pointer, so the label must live as
    // long as the button can be pressed; here both belong to the same scene.
    return engine::MenuItemSprite::create(normal, selected, [status, text](engine::MenuItem*) {
        if (status) status->setString("pressed: " + text);
    });
}

// A white disc drawn in code, tinted per sprite, so the demonstration needs no content.
engine::Image discImage() {
    constexpr int kSide = 40;
    engine::Image image;
    image.width = image.height = kSide;
    // Every pixel starts as opaque white and the loop changes only the alpha byte, so a tint
    // colours the disc evenly up to its rim.
    image.rgba.assign(kSide * kSide * 4, 255);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The added 0.5 measures from the middle of the pixel, which keeps the disc symmetric
            // about its centre at 20, 20.
            float dx = x + 0.5f - kSide / 2.0f, dy = y + 0.5f - kSide / 2.0f;
            // The distance inward from the rim, cut to the range 0 to 1, becomes the alpha and
            // gives an edge about one pixel soft. Pixel (0, 19) lies about 19.51 from the centre,
            // so it gets 0.49 and alpha 125; the corner (0, 0) lies outside and gets 0.
            float inside = kSide / 2.0f - std::sqrt(dx * dx + dy * dy);
            image.rgba[(y * kSide + x) * 4 + 3] =
                static_cast<uint8_t>(std::clamp(inside, 0.0f, 1.0f) * 255);
        }
    }
    return image;
}

engine::Texture* discTexture() {
    // `discImage` reads no outside state, so each call of it yields the same pixels.
    return engine::Texture::create(discImage(), "demo-disc", discImage);
}

}  // namespace

engine::Scene* createDemoScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Size size = engine::Director::getInstance().getVisibleSize();
    scene->addChild(engine::LayerColor::create({32, 58, 96, 255}));

    engine::Texture* disc = discTexture();
    if (engine::ParticleSystem* snow =
            engine::ParticleSystem::create(engine::ParticleSystem::snowSettings(150), disc)) {
        snow->setPosition({size.width / 2, size.height});
        scene->addChild(snow, 1);
    }
    if (engine::Label* title = label("找东西 · 引擎演示", 44, {size.width / 2, size.height - 70})) {
        // One pulse lasts 1.6 s and ends at the normal size, so the repeats join without a jump.
        title->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.8f, 1.08f), engine::ScaleTo::create(0.8f, 1.0f))));
        scene->addChild(title, 2);
    }
    // Made before the buttons, because their closures take this pointer.
    engine::Label* status = label("点一个按钮", 22, {size.width / 2, 60});
    if (status) scene->addChild(status, 2);

    std::vector<engine::MenuItem*> items;
    for (const char* text : {"开始", "选项", "商店"}) {
        // A button that fails is skipped and the others still form the menu.
        if (engine::MenuItemSprite* item = button(text, status)) items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithItems(items);
    if (menu) {
        menu->alignItemsVerticallyWithPadding(18);
        scene->addChild(menu, 3);
    }

    // A row of jumping, turning discs: sprites, tint, rotation, scaling and composed actions.
    for (int i = 0; disc && i < 8; ++i) {
        engine::Sprite* square = engine::Sprite::createWithTexture(disc);
        if (!square) continue;
        // Both sums stay within a byte: red rises from 120 to 232 and blue falls from 255 to 115.
        square->setColor(
            {static_cast<uint8_t>(120 + i * 16), 180, static_cast<uint8_t>(255 - i * 20)});
        // The row runs from x = 90 to x = 706, whatever the visible size.
        square->setPosition({90.0f + i * 88.0f, 150});
        // The turn takes 2 s and so does the sequence (1 + 0.5 + 0.5), so neither waits for the
        // other before the next round. The jumps grow from 30 to 58 along the row.
        square->runAction(engine::RepeatForever::create(engine::Spawn::create(
            engine::RotateBy::create(2.0f, 360),
            engine::Sequence::create(engine::JumpBy::create(1.0f, {0, 0}, 30.0f + i * 4, 1),
                                     engine::ScaleTo::create(0.5f, 0.7f),
                                     engine::ScaleTo::create(0.5f, 1.0f)))));
        scene->addChild(square, 2);
    }
    return scene;
}

}  // namespace desktop
