/*
 * Builds the character choice out of tagged children and reads the player's answers back from them
 * when the screen is confirmed. Each character button carries its character id as tag, and its
 * chosen flag is the only record of the choice until goForward copies it to the user data. The
 * name likewise stays in its text field until then, so goBack discards both. Touches on the layer
 * itself only open or close the keyboard, after onTouchEnded has told a tap from a drag.
 */
#include "menus/Tuturial.h"

#include <cstdlib>
#include <string>

#include "Config/Lang.h"
#include "GameFont.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TextField.h"
#include "level/BigLevelLayer.h"
#include "menus/CharacterButton.h"
#include "menus/MenuLooks.h"
#include "menus/QXLGameStartScene.h"
#include "player/SkillManager.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {

constexpr float kBackgroundScaleY = 0.9005628f;  // 480 / 533 in single precision
constexpr float kCharacterScale = 0.4f;
constexpr float kFadeDuration = 0.5f;
// A touch that moved further than this either way is a drag, not a tap.
constexpr int kDragDistance = 5;
const engine::Color3B kBlack{0, 0, 0};
const engine::Vec2 kNoTouch{-1, -1};

std::string text(const std::string& key) {
    return Lang::getInstance()->getValueByKey(key);
}

engine::Label* blackLabel(const std::string& value, float fontSize, engine::Size box) {
    engine::Label* label =
        engine::Label::create(value, kGameFont, fontSize, box, engine::TextHAlignment::Center,
                              engine::TextVAlignment::Center);
    if (label) label->setColor(kBlack);
    return label;
}

}  // namespace

engine::Scene* Tuturial::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

Tuturial* Tuturial::create() {
    auto* layer = new Tuturial();
    layer->autorelease();
    layer->init();
    return layer;
}

bool Tuturial::init() {
    engine::Layer::init();
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    if (engine::Sprite* background = engine::Sprite::create("Background/choosePlayer.jpg")) {
        background->setPosition(size.width / 2, size.height / 2);
        background->setScaleY(kBackgroundScaleY);
        addChild(background);
    }
    addButtons();
    addLabels();
    setTouchMode(engine::TouchMode::Targeted);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void Tuturial::addButtons() {
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    engine::Menu* choice = engine::Menu::createWithItems(
        {menulooks::pictureButton("UI/btn_Close.png", menulooks::kDialogButton,
                                  [this](engine::MenuItem* sender) { goBack(sender); }),
         menulooks::pictureButton("UI/btn_OK.png", menulooks::kDialogButton,
                                  [this](engine::MenuItem* sender) { goForward(sender); })});
    // The wide gap pushes the two buttons to the sides and leaves the middle free for the name
    // label and field, which addLabels puts at nearly the same height.
    choice->alignItemsHorizontallyWithPadding(550);
    choice->setPosition(size.width / 2, size.height / 2 + 180);
    addChild(choice);

    characterMenu = engine::Menu::create();
    for (int id = 1; id <= kCharacterCount; ++id) {
        CharacterButton* button =
            CharacterButton::create(id, [this](engine::MenuItem* sender) { playerChoose(sender); });
        // A button that cannot be built is left out; the others keep their own ids as tags, so
        // lookups by tag still fit.
        if (!button) continue;
        button->setScale(kCharacterScale);
        // Must agree with the id addLabels passes to showCharacterTexts, or the texts would
        // describe another character than the marked one.
        button->setChosen(id == 1);
        characterMenu->addChild(button, 0, id);
    }
    characterMenu->alignItemsHorizontallyWithPadding(50);
    characterMenu->setPosition(size.width / 2, size.height / 2 + 60);
    addChild(characterMenu.get());
}

void Tuturial::addLabels() {
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    if (engine::Label* name = engine::Label::create(text("username"), kGameFont, 38)) {
        name->setColor(kBlack);
        name->setPosition(size.width / 2 - 140, size.height / 2 + 170);
        addChild(name);
    }
    if (engine::TextField* field =
            engine::TextField::create("<" + text("createRole") + ">", kGameFont, 34, {200, 50})) {
        field->setColor(kBlack);
        field->setMaxLength(kNameLength);
        field->setPosition(size.width / 2 + 60, size.height / 2 + 170);
        addChild(field, 0, kNameFieldTag);
    }
    // Created empty, since showCharacterTexts fills in both this label and the next one.
    if (engine::Label* title = blackLabel("", 28, {450, 80})) {
        title->setPosition(size.width / 2, size.height / 2 - 70);
        addChild(title, 0, kTitleTag);
    }
    if (engine::Label* skill = blackLabel("", 28, {450, 80})) {
        skill->setPosition(size.width / 2, size.height / 2 - 140);
        addChild(skill, 0, kSkillTag);
    }
    // Has to follow the addChild calls above, because the labels are found by their tags.
    showCharacterTexts(1);
}

// The id becomes part of the text keys: 2 shows "charTitle_2" and, in parentheses, "charSkill_2".
// A label that could not be created is skipped.
void Tuturial::showCharacterTexts(int id) {
    const std::string number = std::to_string(id);
    if (auto* title = dynamic_cast<engine::Label*>(getChildByTag(kTitleTag)))
        title->setString(text("charTitle_" + number));
    if (auto* skill = dynamic_cast<engine::Label*>(getChildByTag(kSkillTag)))
        skill->setString("(" + text("charSkill_" + number) + ")");
}

void Tuturial::playerChoose(engine::MenuItem* button) {
    showCharacterTexts(button->getTag());
    // Setting the flag on each button, not just the tapped one, keeps a single character chosen;
    // tapping the chosen one again leaves it chosen.
    for (const auto& child : characterMenu->getChildren()) {
        if (auto* character = dynamic_cast<CharacterButton*>(child.get()))
            character->setChosen(character == button);
    }
}

void Tuturial::goForward(engine::MenuItem*) {
    UserData* user = UserData::getInstance();
    auto* field = dynamic_cast<engine::TextField*>(getChildByTag(kNameFieldTag));
    // Without a name field the name is saved as an empty string.
    user->setUserName(field ? field->getString() : std::string());
    for (int id = 1; id <= kCharacterCount; ++id) {
        auto* button = dynamic_cast<CharacterButton*>(characterMenu->getChildByTag(id));
        // playerChoose leaves one button chosen, so the lines below run for one id at most. With
        // none chosen, the current role stays as it was.
        if (!button || !button->isChosen()) continue;
        user->setCurrentRole(id);
        // Character ids count from 1 but this call counts from 0: choosing character 3 passes 2.
        // It comes before the save below, which reads the unlock state from the user data.
        SkillManager::getInstance()->buyOneUnlockPlayer(id - 1);
    }
    user->setTuturialStep(1);
    {
        // The character, the name and the step are one save.
        const SqlTool::SaveGroup step;
        // The group object lives until the end of this block, so both writes fall inside it and it
        // is closed before the next scene is built.
        SqlTool::getInstance()->saveUnlockRole(user->getUnlockRole());
        SqlTool::getInstance()->updateTuturialStep(1);
    }
    engine::Director::getInstance().replaceScene(
        engine::TransitionFade::create(kFadeDuration, BigLevelLayer::scene()));
}

void Tuturial::goBack(engine::MenuItem*) {
    engine::Director::getInstance().replaceScene(QXLGameStartScene::scene());
}

// Also serves as the way to close the keyboard when no field was hit; a missing field is only
// logged.
void Tuturial::onClickTrackNode(bool inside) {
    auto* field = dynamic_cast<engine::TextField*>(getChildByTag(kNameFieldTag));
    if (!field) {
        engine::Log::write("Error!");
        return;
    }
    if (inside) {
        field->attachWithKeyboard();
    } else {
        field->detachFromKeyboard();
    }
}

bool Tuturial::onTouchBegan(engine::Touch* touch) {
    touchStart = touch->getLocation();
    return true;
}

void Tuturial::onTouchEnded(engine::Touch* touch) {
    const engine::Vec2 end = touch->getLocation();
    // The cast drops the fraction, so a move of 5.9 counts as 5 and is still a tap, while 6 is a
    // drag. The sign does not matter, as the distance is compared without it.
    const int dx = static_cast<int>(end.x - touchStart.x);
    const int dy = static_cast<int>(end.y - touchStart.y);
    if (std::abs(dx) > kDragDistance || std::abs(dy) > kDragDistance) {
        touchStart = kNoTouch;
        return;
    }
    engine::Node* field = getChildByTag(kNameFieldTag);
    if (!field) {
        onClickTrackNode(false);
        return;
    }
    const engine::Vec2 position = field->getPosition();
    const engine::Size fieldSize = field->getContentSize();
    // The field's position is taken as its centre. At (460, 410) with a size of 200 by 50, the box
    // runs from (360, 385) to (560, 435). The touch location is compared with it directly, which
    // relies on this layer staying unscaled at the origin.
    const engine::Rect box{{position.x - fieldSize.width / 2, position.y - fieldSize.height / 2},
                           fieldSize};
    onClickTrackNode(box.containsPoint(end));
}
