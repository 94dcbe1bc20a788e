/*
 * Builds the whole screen in its constructor and leaves it through one of three handlers, each of
 * which replaces the running scene. The two mode buttons come from one table pairing a text key
 * with a member function, so another mode needs a row there and a handler of its own. Nothing is
 * kept in members: pictures, menus and buttons live on as children of the scene.
 */
#include "Scene/ScenePKStart.h"

#include "Config/Lang.h"
#include "GameFont.h"
#include "Scene/ScenePK.h"
#include "Scene/SceneReady.h"
#include "components/MenuItemButton.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "level/StageConfig.h"
#include "menus/MenuLooks.h"
#include "menus/QXLGameStartScene.h"

namespace {
constexpr float kButtonTextSize = 38;
constexpr float kButtonScale = 0.8f;
constexpr float kButtonGap = 100;
}  // namespace

ScenePKStart* ScenePKStart::create() {
    return engine::autoreleased(new ScenePKStart());
}

ScenePKStart::ScenePKStart() {
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    if (engine::Sprite* bg = engine::Sprite::create("Background/vsBg.jpg")) {
        bg->setPosition(size.width / 2, size.height / 2);
        addChild(bg);
    }
    engine::MenuItem* back = menulooks::pictureButton(
        "UI/button_end_menu.png",
        {.normalScale = 0.6f, .pressedScale = 0.59f, .pressedShift = {0.06f, -0.03f}},
        [this](engine::MenuItem*) { goBack(); });
    if (back) {
        engine::Menu* backMenu = engine::Menu::createWithItems({back});
        backMenu->setPosition(70, size.height - 20);
        addChild(backMenu);
    }
    // Read once, so both button texts come from the same table.
    const StringTable table = Lang::readTable();
    const std::pair<const char*, void (ScenePKStart::*)()> entries[] = {
        {"twoscreenpk", &ScenePKStart::goPK},
        {"onlinepk", &ScenePKStart::goNetPk},
    };
    std::vector<engine::MenuItem*> buttons;
    for (const auto& [key, handler] : entries) {
        // The init-capture copies the member pointer out of the structured binding, so the
        // callback still holds it after the loop has ended.
        MenuItemButton* button = MenuItemButton::create(
            Lang::textIn(table, key), kGameFont, kButtonTextSize,
            engine::Sprite::create("UI/baseBtn.png"), engine::Sprite::create("UI/baseBtn.png"),
            [this, handler = handler](engine::MenuItem*) { (this->*handler)(); });
        // A button that could not be made is left out, so the menu is given no null item.
        if (!button) continue;
        button->setScale(kButtonScale);
        buttons.push_back(button);
    }
    engine::Menu* menu = engine::Menu::createWithItems(buttons);
    menu->alignItemsHorizontallyWithPadding(kButtonGap);
    menu->setPosition(size.width / 2, size.height / 2 - 150);
    addChild(menu);
}

void ScenePKStart::goPK() {
    engine::Director::getInstance().replaceScene(ScenePK::scene());
}

void ScenePKStart::goNetPk() {
    // The mode has to be set before the next scene is made: SceneReady::scene() logs it, and
    // setThings() later picks the panel's content by it.
    StageConfig::getInstance()->gameMode = ModeRanked;
    engine::Director::getInstance().replaceScene(SceneReady::scene());
}

void ScenePKStart::goBack() {
    engine::Director::getInstance().replaceScene(QXLGameStartScene::scene());
}
