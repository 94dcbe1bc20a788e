// The HUD in play: the countdown and its warning blink, time and coins added by the rules, the
// tool buttons with their cool-downs, the coin and time pulse and the record line.
#include <algorithm>
#include <cstdio>

#include "Scene/GameControl.h"
#include "Scene/GameScene.h"
#include "engine/actions/Actions.h"
#include "engine/render/ProgressFromTo.h"
#include "engine/render/ProgressTimer.h"
#include "level/StageConfig.h"
#include "player/ItemManager.h"
#include "player/SkillManager.h"
#include "player/TaskManager.h"
#include "player/UserData.h"

namespace {
// Runs the HUD once the game has begun. A timer under this key calls `countdownFunction` each
// second, which shows `timeLeft`, lowers it and either updates the warning bars or stops the timer
// and calls the owner's time-up hook. `addTime` and the time tool change the same `timeLeft`. The
// button handlers meet in `useTool`, which starts the cool-down, spends one from the HUD's own
// count, calls the owner's hook and then tells the ItemManager.
constexpr const char* kCountdownTimer = "countdownFunction";
// Skill whose value is the tool cool-down in seconds.
constexpr int kCoolDownSkill = 6;
// The task reported by every press of the bomb button.
constexpr int kBombTask = 9;
// The warning blink started by each tick near the end.
constexpr float kBlinkSeconds = 15;
// 30 blinks in 15 seconds are two a second. One blink outlasts the ten warning seconds, so it has
// to be stopped explicitly.
constexpr int kBlinks = 30;
// Seconds the time tool adds, normally and with character 10.
constexpr float kTimeToolSeconds = 30;
constexpr float kTimeToolSecondsOfCharacter10 = 39;

bool isVersus() {
    return StageConfig::getInstance()->gameMode == ModeVersus;
}

// Slots count from 0 but tools from 1. The getters check the range; `useTool` and the cool-down
// index `tools[tool - 1]` directly and rely on callers passing 1 to 4.
bool validSlot(int slot) {
    return slot >= 0 && slot < GameControl::kSlots;
}
bool validTool(int tool) {
    return tool >= 1 && tool <= GameControl::kTools;
}
}  // namespace

void GameControl::play() {
    // The timer is set before the first tick because that tick may end the game: with 1 second or
    // less left it removes the timer, and scheduling afterwards would bring it back.
    resume();
    countdownFunction(0);
}

void GameControl::pause() {
    // Only the timer goes; `timeLeft` and a warning blink already running are left as they are.
    unschedule(kCountdownTimer);
}

void GameControl::resume() {
    schedule(kCountdownTimer, [this](float dt) { countdownFunction(dt); }, {1.0f});
}

void GameControl::setButtonsEnabled(bool enabled) {
    // Switches whole menus, while a cool-down switches the single item.
    for (engine::Menu* menu : {toolMenu.get(), nameMenu.get(), countMenu.get(), blockMenu.get()}) {
        if (menu) menu->setEnabled(enabled);
    }
}

void GameControl::countdownFunction(float /*dt*/) {
    // Counts calls, so the immediate ticks of `play` and `addTime` are included.
    if (StageConfig::getInstance()->gameMode == ModeNormal) ++secondsPlayed;
    if (countdownLabel) countdownLabel->setString(formatCountDownTime(timeLeft));
    // Shown first, lowered after: with 60 left the label reads 01:00 and 59 remain. The clamp
    // makes the test for exactly 0 work for fractions and for time taken below 0.
    timeLeft = std::max(0.0f, timeLeft - 1);
    if (timeLeft == 0) {
        stopWarningBars();
        // Removed before the hook runs, so a hook that starts the countdown again keeps its new
        // timer.
        unschedule(kCountdownTimer);
        if (notTimeCallback) notTimeCallback();
    } else {
        // Tests the lowered time, so the tick that shows 00:11 starts the warning. Above ten
        // seconds each tick hides the bars, which also ends the warning after time was added.
        blinkWarningBars(timeLeft <= kWarningSeconds);
    }
}

void GameControl::blinkWarningBars(bool blink) {
    auto* owner = dynamic_cast<GameScene*>(getParent());
    if (!owner) return;
    for (engine::Sprite* bar : {owner->getTopWarningBar(), owner->getBottomWarningBar()}) {
        if (!bar) continue;
        if (blink) {
            bar->setVisible(true);
            bar->runAction(engine::Blink::create(kBlinkSeconds, kBlinks));
        } else {
            bar->stopAllActions();
            bar->setVisible(false);
        }
    }
}

void GameControl::stopWarningBars() {
    auto* owner = dynamic_cast<GameScene*>(getParent());
    if (!owner) return;
    for (engine::Sprite* bar : {owner->getTopWarningBar(), owner->getBottomWarningBar()}) {
        // Stops the blink without hiding the bar, unlike `blinkWarningBars(false)`.
        if (bar) bar->stopAllActions();
    }
}

void GameControl::addTime(float seconds) {
    timeLeft += seconds;
    // This tick costs a second: adding 5 to 20 shows 00:25 and leaves 24. Taking 30 from 20 shows
    // 00:00 and reports time up at once. It doesn't restart a stopped timer.
    countdownFunction(0);
}

void GameControl::addCoin(int coins) {
    ItemManager::getInstance()->addCoin(coins);
    showCoins();
}

std::string GameControl::formatCountDownTime(float seconds) {
    int minutes = 0;
    int rest = 0;
    if (seconds > 0 && seconds < 60) {
        rest = static_cast<int>(seconds);
    } else if (seconds >= 60) {
        minutes = static_cast<int>(seconds / 60);
        // Fractions are cut off, not rounded: 125.7 gives 2 minutes and 5 seconds, "02:05".
        rest = static_cast<int>(seconds - static_cast<float>(minutes) * 60);
    }
    char text[16];
    std::snprintf(text, sizeof text, "%.2d:%.2d", minutes, rest);
    return text;
}

void GameControl::updateRecoreInfo(int found) {
    record += found;
    showRecord();
}

void GameControl::flashAnimation(const std::string& name) {
    // One action is remembered for both targets, so a running time pulse also holds back a coin
    // pulse. Starting again midway would take the enlarged scale as the base.
    if (flashAction && !flashAction->isDone()) return;
    engine::Node* target =
        name == "time" ? static_cast<engine::Node*>(timeBackground.get()) : coinIcon.get();
    if (!target) return;
    engine::ScaleBy* grow = engine::ScaleBy::create(0.3f, 1.2f);
    // The reverse undoes the factor, so a scale of 0.6 goes to 0.72 and back within 0.6 seconds.
    flashAction = target->runAction(engine::Sequence::create(grow, grow->reverse()));
}

void GameControl::playCoolDownAnimation(int tool) {
    using namespace engine;
    double duration = SkillManager::getInstance()->getSkillValueById(kCoolDownSkill);
    // Character 7 waits 60 percent of the time: 10 seconds become 6.
    if (UserData::getInstance()->getCurrentRole() == 7) duration *= 0.6;
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("UI/coolDownFrame.png"));
    // Only the bar's end enables the button again: without a bar it is never disabled.
    if (!bar) return;
    if (tools[tool - 1].item) tools[tool - 1].item->setEnabled(false);
    bar->setMidpoint({0, 0});
    // Changes only in height, towards the midpoint at the bottom, so the bar sinks as it runs from
    // 100 to 0.
    bar->setBarChangeRate({0, 1});
    bar->setAnchorPoint({0, 0});
    if (isVersus()) {
        bar->setPosition(static_cast<float>((tool - 1) * 74 + 15), 1);
        bar->setScale(0.5f);
    } else {
        // Tool 2 gets x = 160 here and 89 in versus. These places are separate from the layout
        // tables and must be adjusted along with them.
        bar->setPosition(static_cast<float>((tool - 1) * 150 + 10), 1);
        bar->setScale(0.7f);
    }
    addChild(bar);
    bar->runAction(Sequence::create(
        ProgressFromTo::create(static_cast<float>(duration), 100, 0),
        CallFunc::create([this, tool](Node* node) { playCoolDownAnimationCallback(node, tool); })));
}

void GameControl::playCoolDownAnimationCallback(engine::Node* node, int tool) {
    if (node) node->removeFromParent(true);
    if (tools[tool - 1].item) tools[tool - 1].item->setEnabled(true);
}

void GameControl::eyeItemClick(engine::MenuItem* /*sender*/) {
    useTool(1);
}
void GameControl::timeItemClick(engine::MenuItem* /*sender*/) {
    useTool(2);
}
void GameControl::cleanItemClick(engine::MenuItem* /*sender*/) {
    useTool(3);
}

void GameControl::bombItemClick(engine::MenuItem* /*sender*/) {
    // Comes before `useTool`, which may return early, so a press with no bombs left is reported
    // too.
    TaskManager::getInstance()->checkTaskFinish(kBombTask, 1);
    useTool(4);
}

void GameControl::useTool(int tool) {
    if (StageConfig::getInstance()->gameMode == ModeCoinBonus) return;
    // Starts before the count is checked, so a press with none left also disables the button for
    // the cool-down.
    playCoolDownAnimation(tool);
    Tool& entry = tools[tool - 1];
    if (entry.count < 1) return;
    --entry.count;
    // The hook already sees the lowered count, but the ItemManager is told only afterwards;
    // re-reading the counts inside the hook would bring back the old amount.
    if (toolCallbacks[tool - 1]) toolCallbacks[tool - 1]();
    ItemManager* items = ItemManager::getInstance();
    switch (tool) {
        case 1:
            items->useEyeItem();
            break;
        case 2:
            // Added directly and not through `addTime`, so no second is lost and the label shows
            // the gain at the next tick.
            timeLeft += UserData::getInstance()->getCurrentRole() == 10
                            ? kTimeToolSecondsOfCharacter10
                            : kTimeToolSeconds;
            items->useTimeItem();
            break;
        case 3:
            items->useCleanItem();
            break;
        default:
            items->useBombItem();
            break;
    }
    showToolCount(tool);
}

void GameControl::updateItemToolNumber() {
    const ItemManager* items = ItemManager::getInstance();
    // Whole-number division drops the odd item in versus: 5 become 2, and a single one becomes 0.
    const int divisor = isVersus() ? 2 : 1;
    tools[0].count = items->getEyeItem() / divisor;
    tools[1].count = items->getTimeItem() / divisor;
    tools[2].count = items->getCleanItem() / divisor;
    tools[3].count = items->getBombItem() / divisor;
}

void GameControl::updateItemData() {
    updateItemToolNumber();
    for (int tool = 1; tool <= kTools; ++tool) showToolCount(tool);
    showCoins();
}

void GameControl::pkUpdateItemData(int eye, int time, int clean, int bomb) {
    // Taken as given, without halving and without touching the ItemManager; a later
    // `updateItemData` replaces them with the player's own items.
    tools[0].count = eye;
    tools[1].count = time;
    tools[2].count = clean;
    tools[3].count = bomb;
    for (int tool = 1; tool <= kTools; ++tool) showToolCount(tool);
    showCoins();
}

void GameControl::showToolCount(int tool) {
    const Tool& entry = tools[tool - 1];
    if (entry.label) entry.label->setString(std::to_string(entry.count));
}

void GameControl::showCoins() {
    // Reads the total afresh instead of keeping a sum here, so the label follows coins granted
    // elsewhere once this is called.
    if (coinLabel) coinLabel->setString(std::to_string(ItemManager::getInstance()->getCoin()));
}

engine::MenuItemLabel* GameControl::getSlotNameItem(int slot) const {
    // Null for a slot out of range and also for one whose item could not be made, so callers have
    // to check.
    return validSlot(slot) ? slotNameItems[slot].get() : nullptr;
}

engine::MenuItemLabel* GameControl::getSlotCountItem(int slot) const {
    return validSlot(slot) ? slotCountItems[slot].get() : nullptr;
}

engine::MenuItemSprite* GameControl::getSlotBlockItem(int slot) const {
    return validSlot(slot) ? slotBlockItems[slot].get() : nullptr;
}

engine::MenuItem* GameControl::getToolItem(int tool) const {
    return validTool(tool) ? tools[tool - 1].item.get() : nullptr;
}

engine::Label* GameControl::getToolLabel(int tool) const {
    return validTool(tool) ? tools[tool - 1].label.get() : nullptr;
}

int GameControl::getToolCount(int tool) const {
    return validTool(tool) ? tools[tool - 1].count : 0;
}
