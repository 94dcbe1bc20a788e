/*
 * Builds the end screen for one half of a versus match and handles its two buttons. create makes
 * the parts without placing them; setSize then lays them out around the middle of the half, and
 * setPlayInfo and setScore fill in the pictures and texts, in any order. Playing again is passed
 * to the callback bound by the owner, while quitting clears the versus data and changes the scene
 * here.
 */
#include "Scene/GamePKFinish.h"

#include "Config/Lang.h"
#include "GameFont.h"
#include "Scene/ScenePKStart.h"
#include "Scene/VersusLooks.h"
#include "components/MenuItemButton.h"
#include "engine/scene/Director.h"
#include "player/UserData.h"

namespace {
constexpr float kBannerScale = 0.6f;
constexpr float kButtonScale = 0.5f;
constexpr float kButtonTextSize = 20;
constexpr float kButtonGap = 60;
constexpr float kScoreSize = 26;
constexpr float kPortraitScale = 0.18f;
constexpr float kNameSize = 14;
constexpr engine::Color3B kNameBlue{0, 0, 255};
}  // namespace

GamePKFinish* GamePKFinish::create(bool won) {
    auto* layer = new GamePKFinish(won);
    if (!layer->initFinish()) {
        // The layer is not autoreleased yet at this point, so a failed setup has to give up the
        // reference from new itself.
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool GamePKFinish::initFinish() {
    using namespace versuslooks;
    if (!Layer::init()) return false;
    banner =
        engine::Sprite::create(won ? "localeRes/cn/VSOneWin.png" : "localeRes/cn/VSOneLose.png");
    // The banner is optional: without its picture the screen still works, and setSize checks for
    // it again. The menu and the four labels are required.
    if (banner) {
        banner->setScale(kBannerScale);
        addChild(banner);
    }
    if (!buildMenu()) return false;
    ownScore = label(this, "", kScoreSize, kRed);
    otherScore = label(this, "", kScoreSize, kRed);
    ownPortrait = portrait(this, kPortraitScale);
    otherPortrait = portrait(this, kPortraitScale);
    ownName = label(this, "", kNameSize, kNameBlue);
    otherName = label(this, "", kNameSize, kNameBlue);
    return ownScore && otherScore && ownName && otherName;
}

bool GamePKFinish::buildMenu() {
    const std::string picture = won ? "UI/vsOneWinBtn.png" : "UI/vsOneLostBtn.png";
    // Pairs each text key with its handler, so a further button needs just one more row. The order
    // of the rows is the order in the menu.
    const std::pair<const char*, void (GamePKFinish::*)()> entries[] = {
        {"continuepk", &GamePKFinish::playAgain},
        {"exitpk", &GamePKFinish::quit},
    };
    std::vector<engine::MenuItem*> buttons;
    for (const auto& [key, handler] : entries) {
        MenuItemButton* button = MenuItemButton::create(
            Lang::getInstance()->getValueByKey(key), kGameFont, kButtonTextSize,
            engine::Sprite::create(picture), engine::Sprite::create(picture),
            [this, handler = handler](engine::MenuItem*) { (this->*handler)(); });
        if (!button) return false;
        button->setScale(kButtonScale);
        buttons.push_back(button);
    }
    menu = engine::Menu::createWithItems(buttons);
    menu->alignItemsHorizontallyWithPadding(kButtonGap);
    addChild(menu);
    return true;
}

// All positions are offsets from the middle. For a half of 400 by 300 the scores stand at x 180
// and 220, the portraits at 120 and 280, each name 32 below its portrait.
void GamePKFinish::setSize(float w, float h) {
    width = w;
    height = h;
    setContentSize({w, h});
    if (banner) banner->setPosition(w / 2, h / 2);
    menu->setPosition(w / 2, h / 2 - 50);
    ownScore->setPosition(w / 2 - 20, h / 2 - 10);
    otherScore->setPosition(w / 2 + 20, h / 2 - 10);
    ownPortrait->setPosition(w / 2 - 80, h / 2 + 14);
    otherPortrait->setPosition(w / 2 + 80, h / 2 + 14);
    ownName->setPosition(w / 2 - 80, h / 2 - 18);
    otherName->setPosition(w / 2 + 80, h / 2 - 18);
}

void GamePKFinish::setPlayInfo(engine::Texture* own, const std::string& ownText,
                               engine::Texture* other, const std::string& otherText) {
    versuslooks::showWhole(ownPortrait.get(), own);
    versuslooks::showWhole(otherPortrait.get(), other);
    ownName->setString(ownText);
    otherName->setString(otherText);
}

void GamePKFinish::setScore(int own, int other) {
    versuslooks::showNumber(ownScore.get(), own);
    versuslooks::showNumber(otherScore.get(), other);
}

void GamePKFinish::playAgain() {
    // Does nothing until a callback is bound. The callback keeps a plain pointer to its target,
    // which must still exist when the button is pressed.
    if (playAgainCallback) playAgainCallback();
}

void GamePKFinish::quit() {
    // Reset only on leaving: playAgain keeps the score so that it runs on over several matches,
    // and without this the next visit to the mode would start from the old one.
    UserData::getInstance()->resetPkScore();
    UserData::getInstance()->resetPkHead();
    engine::Director::getInstance().replaceScene(ScenePKStart::create());
}
