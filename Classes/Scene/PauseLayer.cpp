/*
 * Builds a dialog over the paused game and handles its buttons, keeping its own copy of the four
 * tool counts next to the labels that show them. Building makes the count labels empty;
 * setItemsNumber then fills them, so it has to run after create(). Continue and save-and-quit both
 * resume the engine and sound before changing scenes, while the shop is pushed on top with the
 * engine still paused. A quick purchase changes ItemManager first, then the labels and the copied
 * count, and last the stored data. Tools are numbered from 1, so tool n sits at array index n - 1.
 */
#include "Scene/PauseLayer.h"

#include <string>

#include "Config/Config.h"
#include "Config/Lang.h"
#include "GameFont.h"
#include "Scene/TaskText.h"
#include "SceneWithLayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"
#include "menus/MenuLooks.h"
#include "menus/QXLGameStartScene.h"
#include "menus/SceneShopLayer.h"
#include "player/ItemManager.h"
#include "player/TaskManager.h"
#include "storage/SqlTool.h"

namespace {
constexpr engine::Color3B kGrey{100, 100, 100};
constexpr engine::Color3B kBrown{90, 50, 37};
constexpr int kTaskZOrder = 9999;
// Where the counts stand, right of the window's middle: the tool picture, then its label;
// in the order eye, time, clean, bomb.
constexpr std::array<float, 4> kToolPictureX{110, 180, 240, 295};
// The pictures of the four tools in that order.
constexpr std::array<const char*, 4> kToolPictures{"store/item1.png", "store/item2.png",
                                                   "store/item3.png", "store/item4.png"};

// Returns null when the label cannot be made, which is why callers test the result before
// colouring it.
engine::Label* addLabel(engine::Node* parent, const std::string& text, float size, engine::Vec2 at,
                        int zOrder) {
    engine::Label* label = engine::Label::create(text, kGameFont, size);
    if (label) {
        label->setPosition(at);
        parent->addChild(label, zOrder);
    }
    return label;
}

// Finds a menu's item by its place among the children, which is the order the items were handed to
// the menu. An index out of range or a child that is no menu item gives null.
engine::MenuItem* itemAt(const engine::Menu* menu, int index) {
    const auto& children = menu->getChildren();
    if (index < 0 || static_cast<std::size_t>(index) >= children.size()) return nullptr;
    return dynamic_cast<engine::MenuItem*>(children[static_cast<std::size_t>(index)].get());
}

// Reads the player's live count of a tool. Every number other than 1, 2 or 3 falls through to the
// bombs, so callers must keep to 1 to 4.
int heldCount(int tool) {
    const ItemManager* items = ItemManager::getInstance();
    switch (tool) {
        case 1:
            return items->getEyeItem();
        case 2:
            return items->getTimeItem();
        case 3:
            return items->getCleanItem();
        default:
            return items->getBombItem();
    }
}
}  // namespace

engine::Scene* PauseLayer::scene() {
    PauseLayer* layer = create();
    // Negative counts make the dialog read all four from the player's own tools.
    if (layer) layer->setItemsNumber(-1, -1, -1, -1);
    return sceneWithLayer(layer);
}

PauseLayer* PauseLayer::create() {
    auto* layer = new PauseLayer();
    layer->autorelease();
    return layer->initDialog() ? layer : nullptr;
}

bool PauseLayer::initDialog() {
    if (!init()) return false;
    initWithColor({0, 0, 0, 125}, {});
    // The dialog on the dark veil stays solid.
    setCascadeOpacityEnabled(false);
    // The buttons are added before the background yet stay above it through their z order of 1.
    // The coin and tool pictures share the background's default order, so they have to be added
    // after it.
    buildButtons();
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    if (engine::Sprite* background = engine::Sprite::create("UI/pause_iphone.png")) {
        background->setScaleX(0.84375f);
        background->setScaleY(0.765625f);
        background->setPosition(window.width / 2, window.height / 2);
        addChild(background);
    }
    buildTasks();
    buildCounts();
    buildFastBuy();
    return true;
}

void PauseLayer::buildButtons() {
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    const menulooks::ButtonLook look{
        .normalScale = 0.7f, .pressedScale = 0.7f * 0.95f, .pressedShift = {0.05f, 0.05f}};
    // Both scales are equal, so the locked button does not shrink when pressed as the others do.
    engine::MenuItem* restart =
        menulooks::pictureButton("UI/baseBtnLock.png", {.normalScale = 0.7f, .pressedScale = 0.7f},
                                 [this](engine::MenuItem* sender) { okMenuItemCallback(sender); });
    std::vector<engine::MenuItem*> items;
    for (engine::MenuItem* item : std::initializer_list<engine::MenuItem*>{
             menulooks::pictureButton(
                 "UI/baseBtn.png", look,
                 [this](engine::MenuItem* sender) { cancelMenuItemCallback(sender); }),
             restart,
             menulooks::pictureButton(
                 "UI/baseBtn.png", look,
                 [this](engine::MenuItem* sender) { skillMenuItemCallback(sender); }),
             menulooks::pictureButton("UI/baseBtn.png", look, [this](engine::MenuItem* sender) {
                 clickSaveOut(sender);
             })}) {
        // A button that could not be made is left out, and the ones after it move up one index in
        // getButton.
        if (item) items.push_back(item);
    }
    menu = engine::Menu::createWithItems(items);
    menu->alignItemsVerticallyWithPadding(20);
    menu->setPosition(118, window.height * 0.5f + 20);
    addChild(menu, 1);

    // The texts come from the string table file itself, as a table of this dialog's own.
    const StringTable table = Lang::readTable();
    const std::array<const char*, 4> keys{"pause_continue", "pause_restart", "pause_skill_levelup",
                                          "pause_save_out"};
    // Distances from the top of the window, one for each key: in a window 480 high the first text
    // stands at 480 - 90 = 390 and the last at 480 - 335 = 145. The texts are children of the
    // dialog, not of the buttons, so moving the menu means changing these too.
    const std::array<float, 4> below{90, 175, 260, 335};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        addLabel(this, Lang::textIn(table, keys[i]), 28, {120, window.height - below[i]}, 1);
    }
}

void PauseLayer::buildTasks() {
    // Tasks are listed downwards, 30 apart: 380, 350, 320 and so on. A line that cannot be made is
    // skipped before y changes, so it leaves no gap.
    float y = 380;
    for (const auto& task : TaskManager::getInstance()->getProTask()) {
        engine::Label* line = engine::Label::create(taskDescription(task.get()), kGameFont, 22,
                                                    {450, 30}, engine::TextHAlignment::Center);
        if (!line) continue;
        line->setColor({0, 255, 0});
        line->setPosition(445, y);
        addChild(line, kTaskZOrder);
        y -= 30;
    }
}

// Lays out the coins and the four tools in one row at half the window's height. In a window 800
// wide the middle is 400, so the eye picture stands at 510 and its count at 535. The coin label
// gets its number here, but the tool labels stay empty until setItemsNumber.
void PauseLayer::buildCounts() {
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    const float middle = window.width * 0.5f;
    const float y = window.height * 0.5f;
    if (engine::Sprite* coin = engine::Sprite::create("store/coinImg.png")) {
        coin->setScale(0.3f);
        coin->setPosition(middle + 35, y);
        addChild(coin);
    }
    coinLabel = addLabel(this, std::to_string(ItemManager::getInstance()->getCoin()), 14,
                         {middle + 70, y}, 0);
    if (coinLabel) coinLabel->setColor(kGrey);
    for (std::size_t i = 0; i < kToolPictures.size(); ++i) {
        if (engine::Sprite* tool = engine::Sprite::create(kToolPictures[i])) {
            tool->setScale(0.3f);
            tool->setPosition(middle + kToolPictureX[i], y);
            addChild(tool);
        }
        countLabels[i] = addLabel(this, "", 14, {middle + kToolPictureX[i] + 25, y}, 0);
        if (countLabels[i]) countLabels[i]->setColor(kGrey);
    }
}

void PauseLayer::buildFastBuy() {
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    const float x = window.width * 0.5f - 70;
    const menulooks::ButtonLook look{
        .normalScale = 0.8f, .pressedScale = 0.8f, .pressedShift = {0.06f, -0.03f}};
    engine::MenuItem* eye = menulooks::pictureButton(
        "item/fastBuy1.png", look, [this](engine::MenuItem* sender) { eyeItemClick(sender); });
    engine::MenuItem* time = menulooks::pictureButton(
        "item/fastBuy2.png", look, [this](engine::MenuItem* sender) { timeItemClick(sender); });
    std::vector<engine::MenuItem*> items;
    const std::string buyText = Lang::textIn(Lang::readTable(), "store_buy");
    // Steps on by 112 even when a button is missing, so each offer keeps its own column. In a
    // window 800 wide the buttons stand at 330 and 442 and their texts 10 further left.
    float offerX = x;
    for (engine::MenuItem* item : {eye, time}) {
        if (item) {
            item->setPosition(offerX, 125);
            items.push_back(item);
        }
        // White would vanish on the light panel under the offers.
        if (engine::Label* buy = addLabel(this, buyText, 28, {offerX - 10, 50}, 2)) {
            buy->setColor(kBrown);
        }
        offerX += 112;
    }
    fastBuyMenu = engine::Menu::createWithItems(items);
    // With the menu at the origin, the positions given to the items above count as positions in
    // the dialog.
    fastBuyMenu->setPosition(0, 0);
    addChild(fastBuyMenu, 1, kFastBuyTag);
}

// Zero is a real count and is shown as such; only negatives are looked up. Given (3, -1, 0, -1),
// eye shows 3 and clean 0, while time and bomb come from ItemManager.
void PauseLayer::setItemsNumber(int eye, int time, int clean, int bomb) {
    const std::array<int, 4> given{eye, time, clean, bomb};
    for (int tool = 1; tool <= 4; ++tool) {
        const int value = given[static_cast<std::size_t>(tool - 1)];
        counts[static_cast<std::size_t>(tool - 1)] = value < 0 ? heldCount(tool) : value;
        showCount(tool);
    }
}

void PauseLayer::showCount(int tool) {
    engine::Label* label = getItemLabel(tool);
    if (label) label->setString(std::to_string(getItemCount(tool)));
}

void PauseLayer::resumeGame() {
    engine::Director::getInstance().resume();
    // The sound is resumed only if the player has it switched on; otherwise continuing would bring
    // back music that was turned off.
    if (Config::sharedConfig()->getAudioState()) {
        engine::AudioEngine& audio = engine::AudioEngine::getInstance();
        audio.resumeAllEffects();
        audio.resumeBackgroundMusic();
    }
}

void PauseLayer::cancelMenuItemCallback(engine::MenuItem* /*sender*/) {
    resumeGame();
    engine::Director::getInstance().popScene();
}

void PauseLayer::skillMenuItemCallback(engine::MenuItem* /*sender*/) {
    // Pushed rather than replaced, so this dialog stays on the scene stack and returns when the
    // shop is popped.
    engine::Director::getInstance().pushScene(SceneShopLayer::scene());
}

void PauseLayer::clickSaveOut(engine::MenuItem* /*sender*/) {
    resumeGame();
    // The abandoned game under the dialog goes too, and with it every picture it holds.
    engine::Director& director = engine::Director::getInstance();
    // Popping to the root first leaves a single scene, which the start screen then replaces, so
    // nothing remains beneath it.
    director.popToRootScene();
    director.replaceScene(QXLGameStartScene::scene());
}

void PauseLayer::eyeItemClick(engine::MenuItem* /*sender*/) {
    buy(1, kEyePrice);
}

void PauseLayer::timeItemClick(engine::MenuItem* /*sender*/) {
    buy(2, kTimePrice);
}

// A purchase that fails returns before any tool is added, label changed or data saved. With 450
// coins an eye for 200 leaves 250 and raises the eye count by one; with 199 nothing happens. Every
// tool other than 1 is bought as a time tool, so a third offer needs its own branch.
bool PauseLayer::buy(int tool, int price) {
    ItemManager* items = ItemManager::getInstance();
    if (items->getCoin() < price || !items->useCoin(price)) return false;
    if (tool == 1) {
        items->addEyeItem(1);
    } else {
        items->addTimeItem(1);
    }
    if (coinLabel) coinLabel->setString(std::to_string(items->getCoin()));
    // The shown count is raised by one instead of being read again, because setItemsNumber may
    // have been given a number that differs from the player's own tools.
    ++counts[static_cast<std::size_t>(tool - 1)];
    showCount(tool);
    // The payment and the tool are one save.
    const SqlTool::SaveGroup purchase;
    SqlTool::getInstance()->saveCoin(items->getCoin());
    SqlTool::getInstance()->updateItemInfo();
    return true;
}

// Tools are numbered 1 to 4; any other number gives 0 here and null from getItemLabel, so
// showCount quietly skips it.
int PauseLayer::getItemCount(int tool) const {
    return tool >= 1 && tool <= 4 ? counts[static_cast<std::size_t>(tool - 1)] : 0;
}

engine::Label* PauseLayer::getItemLabel(int tool) const {
    return tool >= 1 && tool <= 4 ? countLabels[static_cast<std::size_t>(tool - 1)].get() : nullptr;
}

engine::MenuItem* PauseLayer::getButton(int index) const {
    return itemAt(menu.get(), index);
}

engine::MenuItem* PauseLayer::getFastBuyButton(int index) const {
    return itemAt(fastBuyMenu.get(), index);
}
