/*
 * Builds the results screen and then walks the player through the pop-ups one at a time. setState
 * decides between the win and the fail layout, adds the buttons and starts the chain; the OK
 * callback of each level-up or task card leads back into TaskFinish, which looks for the next
 * thing to show. The flags levelUpPending and taskPending record that a card is open, and the
 * three button handlers return at once while either is set. Each handler then leaves for another
 * scene, saving first where it changes the player's data.
 */
#include "Scene/GameFinish.h"

#include <string>

#include "Config/Lang.h"
#include "GameFont.h"
#include "Scene/FinishShow.h"
#include "Scene/LevelUp.h"
#include "Scene/SceneReady.h"
#include "Scene/TaskInfo.h"
#include "components/NumberText.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "level/NoteLayer.h"
#include "level/SmallLevel.h"
#include "level/StageConfig.h"
#include "menus/MenuLooks.h"
#include "menus/QXLGameStartScene.h"
#include "menus/SceneShopLayer.h"
#include "player/ItemManager.h"
#include "player/TaskManager.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {
// Above the buttons, which sit at 1 and 3, so a card covers them.
constexpr int kPopUpZOrder = 5;
constexpr float kReviveScale = 0.6f;

// The end-of-panel buttons: the picture at `scale`, the pressed look a little off centre.
engine::MenuItem* endButton(const std::string& file, float scale,
                            engine::MenuItem::Callback callback) {
    const menulooks::ButtonLook look{
        .normalScale = scale, .pressedScale = scale, .pressedShift = {0.06f, -0.03f}};
    return menulooks::pictureButton(file, look, std::move(callback));
}

bool isRecordMode(GameMode mode) {
    return mode == ModeEndless || mode == ModeRanked;
}
}  // namespace

GameFinish* GameFinish::create() {
    auto* scene = new GameFinish();
    scene->autorelease();
    return scene->initFinish() ? scene : nullptr;
}

bool GameFinish::initFinish() {
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    if (engine::Sprite* background = engine::Sprite::create("level/start/3.jpg")) {
        background->setPosition(window.width / 2, window.height / 2);
        addChild(background, 0);
    }
    return true;
}

// Needs setLevelUpPending to have been called already if a level was gained, and is meant to run
// once per screen, since it adds a new panel and new buttons on each call.
void GameFinish::setState(bool won, int value) {
    const GameMode mode = StageConfig::getInstance()->gameMode;
    // Endless, ranked and coin bonus games have no failed outcome: they end by gameOver with won
    // false, yet get the win layout and the continue button.
    passed = won || mode == ModeCoinBonus || isRecordMode(mode);
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    panel = FinishShow::create();
    panel->setPosition(window.width / 2, window.height / 2);
    addChild(panel);
    if (passed) {
        buildWin(value);
    } else {
        buildFail();
    }
    menuButton = endButton("UI/button_end_menu.png", 0.65f,
                           [this](engine::MenuItem* sender) { click_menu(sender); });
    if (menuButton) {
        engine::Menu* menu = engine::Menu::createWithItems({menuButton});
        menu->setPosition(window.width / 9, window.height / 5 * 4);
        addChild(menu, 1);
    }
    // Comes last, so the panel and buttons are in place under the first card. With a level-up
    // pending, the tasks wait until LevelupFinish.
    if (levelUpPending) {
        showLevelUp();
    } else {
        TaskFinish();
    }
}

void GameFinish::buildWin(int value) {
    const GameMode mode = StageConfig::getInstance()->gameMode;
    const Lang* lang = Lang::getInstance();
    TaskManager* tasks = TaskManager::getInstance();
    std::string result;
    if (mode == ModeEndless) {
        // The inner call puts in this game's result, the outer one the best record.
        // GameEnd::gameOver has stored a new best by now, so a game that beats the old one shows
        // the same number twice.
        result = formatWithNumber(formatWithNumber(lang->getValueByKey("find_result"), value),
                                  UserData::getInstance()->getMaxRecord());
        tasks->checkTaskFinish(12, value);
    } else if (mode == ModeCoinBonus) {
        // Each point is worth 4 coins in the text and in the task report: a value of 25 gives 100.
        result = formatWithNumber(lang->getValueByKey("find_result_coin"), value * 4);
        tasks->checkTaskFinish(4, value * 4);
    }
    tasks->checkTaskFinish(8, value == 3 ? 1 : 0);
    panel->showWinFinish({result}, false, value);

    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    continueButton = endButton("UI/button_end_continue.png", 0.7f,
                               [this](engine::MenuItem* sender) { click_continue(sender); });
    if (continueButton) {
        engine::Menu* menu = engine::Menu::createWithItems({continueButton});
        menu->setPosition(window.width / 9 * 8 - 30, window.height / 5 * 2);
        addChild(menu, 1);
    }
}

void GameFinish::buildFail() {
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    const engine::Vec2 at{window.width / 9 * 2, window.height / 5 * 2};
    engine::MenuItemSprite* heart = menulooks::pictureButton(
        "item/item5.png", {.normalScale = kReviveScale, .pressedScale = kReviveScale},
        [this](engine::MenuItem* sender) { click_heart(sender); });
    if (heart) {
        reviveMenu = engine::Menu::createWithItems({heart});
        reviveMenu->setPosition(at);
        // The menu takes the size of the heart as drawn, at 0.6 of the picture, because the pulse
        // below scales the menu and not the heart itself.
        reviveMenu->setContentSize(heart->getNormalImage()->getContentSize() * kReviveScale);
        // Shrinks to 0.8 in half a second and grows back in the next half, so the size returns to
        // its start on each round and does not drift.
        engine::ScaleBy* pulse = engine::ScaleBy::create(0.5f, 0.8f);
        reviveMenu->runAction(
            engine::RepeatForever::create(engine::Sequence::create(pulse, pulse->reverse())));
        addChild(reviveMenu, 3);
    }
    // Shown even for x0, where pressing the heart opens the shop.
    const std::string count = "x" + std::to_string(ItemManager::getInstance()->getReviveItem());
    if (engine::Label* label = engine::Label::create(count, kGameFont, 28)) {
        label->setColor({255, 0, 0});
        label->setPosition(at.x - 15, at.y - 50);
        addChild(label, 3);
    }
    panel->showOverFinish({Lang::getInstance()->getValueByKey("game_finish_fail")}, false);
}

void GameFinish::showLevelUp() {
    if (LevelUp* card = LevelUp::create()) {
        card->setOkCallback([this] { LevelupFinish(); });
        addChild(card, kPopUpZOrder);
    }
}

void GameFinish::LevelupFinish() {
    // Cleared before the chain goes on, because TaskFinish sets it again when the experience is
    // enough for one more level.
    levelUpPending = false;
    TaskFinish();
}

void GameFinish::TaskFinish() {
    UserData* user = UserData::getInstance();
    const int exp = user->getUserExp();
    const int level = user->getUserLevel();
    const int need = user->getNeedExp(level);
    // Looks at the experience again on every step, since a reward may have added to it. At a need
    // of 300, 340 raises the level and leaves 40, while exactly 300 does not. One level is handled
    // per card; the card's OK comes back here for the next.
    if (need < exp) {
        user->setUserLevel(level + 1);
        levelUpPending = true;
        showLevelUp();
        user->setUserExp(exp - need);
        SqlTool::getInstance()->saveUserExpAndLevel(exp - need, level + 1);
        return;
    }
    for (const auto& task : TaskManager::getInstance()->getProTask()) {
        // The search starts from the front on every call and shows the first completed task. The
        // chain moves on only if that task no longer reads as complete once its card is confirmed;
        // otherwise the same card would come back.
        if (!task->getTaskComplete()) continue;
        taskPending = true;
        if (TaskInfo* card = TaskInfo::create()) {
            card->setFinishedMode(true);
            card->setOkCallback([this] { TaskFinish(); });
            addChild(card, kPopUpZOrder);
            card->setTaskVoData(task.get());
        }
        return;
    }
    // Reached only with no level-up and no completed task left; from here the buttons respond
    // again.
    taskPending = false;
    const StageConfig* stage = StageConfig::getInstance();
    // The mode is checked too, because passed is also true for endless, ranked and coin bonus
    // games. The note sets neither flag, so the buttons stay active while it is shown.
    if (passed && stage->gameMode == ModeNormal && stage->getIsBoss()) {
        if (NoteLayer* note = NoteLayer::create()) {
            note->setContent(Lang::getInstance()->getValueByKey("stage_pass"));
            note->setNoteType(NoteLayer::NoteChapterPassed);
            addChild(note, kPopUpZOrder);
        }
    }
}

void GameFinish::click_menu(engine::MenuItem* /*sender*/) {
    if (popUpOpen()) return;
    // Only leaving by this button gives up the chapter's progress: the chapter stays and its level
    // goes back to 1. The heart leaves the level number alone, so a revive plays the same level.
    if (!passed) {
        UserData* user = UserData::getInstance();
        user->setSmallLevel(1);
        SqlTool::getInstance()->saveLevelInfo(user->getBigLevel(), 1);
    }
    engine::Director::getInstance().replaceScene(QXLGameStartScene::scene());
}

void GameFinish::click_continue(engine::MenuItem* /*sender*/) {
    if (popUpOpen()) return;
    engine::Director& director = engine::Director::getInstance();
    // In the other modes GameEnd has already moved the player to the next level, so the map opens
    // with it as the current one.
    if (isRecordMode(StageConfig::getInstance()->gameMode)) {
        director.replaceScene(SceneReady::scene());
    } else {
        director.replaceScene(SmallLevel::scene());
    }
}

void GameFinish::click_heart(engine::MenuItem* /*sender*/) {
    // Leaving now would lose what the open card grants.
    if (popUpOpen()) return;
    ItemManager* items = ItemManager::getInstance();
    engine::Director& director = engine::Director::getInstance();
    if (items->getReviveItem() != 0) {
        // The spent revive is saved before the scene changes, so the stored count matches the one
        // in memory when the level starts again.
        items->useReviveItem();
        SqlTool::getInstance()->updateItemInfo();
        director.replaceScene(SceneReady::scene());
    } else {
        // Pushed and not replaced, so this screen stays underneath and the player can return to it
        // from the shop and press the heart.
        director.pushScene(SceneShopLayer::scene());
    }
}
