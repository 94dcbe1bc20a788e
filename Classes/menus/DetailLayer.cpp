/*
 * Builds the player's details as fixed labels in `init`: four caption and value rows from
 * UserData, then a heading and one line for each current task from TaskManager. Captions and task
 * texts come from the string table by key, and `taskLine` puts a task's target into its text. The
 * values are copied into the labels at that moment.
 */
#include "menus/DetailLayer.h"

#include "Config/Lang.h"
#include "GameFont.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "player/TaskManager.h"
#include "player/UserData.h"

namespace {
constexpr int kZOrder = 3;
constexpr engine::Color3B kCaptionColour = {0, 0, 0};
constexpr engine::Color3B kValueColour = {255, 255, 0};

void addLabel(engine::Node* parent, engine::Label* label, engine::Color3B colour, engine::Vec2 at) {
    // A label that could not be created is skipped and the others still appear.
    if (!label) return;
    label->setColor(colour);
    label->setPosition(at);
    parent->addChild(label, kZOrder);
}
}  // namespace

DetailLayer* DetailLayer::create() {
    auto* layer = new DetailLayer();
    // Done before `init`, so a layer whose `init` fails is still released by the pool.
    layer->autorelease();
    return layer->init() ? layer : nullptr;
}

std::string DetailLayer::taskLine(int taskId, int target) {
    std::string text = Lang::getInstance()->getValueByKey("task_" + std::to_string(taskId));
    // A target below 1 leaves the text as it stands, including any "%d" in it.
    if (target < 1) return text;
    // The text is content, not a format for the C library: only its number is filled in.
    const std::size_t number = text.find("%d");
    // Only the first "%d" is replaced: "Collect %d coins" with target 5 becomes "Collect 5 coins".
    // A text without one is returned unchanged.
    if (number != std::string::npos) text.replace(number, 2, std::to_string(target));
    return text;
}

bool DetailLayer::init() {
    if (!ExitCCLayer::init()) return false;
    // Without its picture the panel still gets its rows.
    if (engine::Sprite* background = engine::Sprite::create("Background/editPlayerAttri.png")) {
        background->setScaleX(0.9f);
        background->setScaleY(0.85f);
        addChild(background, kZOrder);
    }
    const UserData* user = UserData::getInstance();
    // Caption x differs from row to row while the values share one column; the rows step down by
    // 40, from 160 to 40.
    addRow("username", -150, user->getUserName(), 160);
    addRow("userlevel", -150, user->getLevelString(user->getUserLevel()), 120);
    addRow("currentExp", -138, std::to_string(user->getUserExp()), 80);
    addRow("recordOfEndless", -127, std::to_string(user->getMaxRecord()), 40);

    addLabel(
        this,
        engine::Label::create(Lang::getInstance()->getValueByKey("missionLabel"), kGameFont, 30),
        {139, 6, 6}, {0, -40});
    float y = -80;
    for (const engine::RefPtr<TaskVo>& task : TaskManager::getInstance()->getProTask()) {
        // The first null entry ends the list, so tasks behind it are not shown.
        if (!task) break;
        addLabel(this,
                 engine::Label::create(taskLine(task->getTaskId(), task->getTaskTarget()),
                                       kGameFont, 22, {450, 30}, engine::TextHAlignment::Center),
                 {0, 255, 0}, {0, y});
        // Lines run down from -80 in steps of 30: the third task is at -140.
        y -= 30;
    }
    return true;
}

void DetailLayer::addRow(const char* captionKey, float captionX, const std::string& value,
                         float y) {
    addLabel(this,
             engine::Label::create(Lang::getInstance()->getValueByKey(captionKey), kGameFont, 22),
             kCaptionColour, {captionX, y});
    // The fixed box with left alignment makes values of different length start at the same x.
    addLabel(this,
             engine::Label::create(value, kGameFont, 22, {120, 30}, engine::TextHAlignment::Left),
             kValueColour, {90, y});
}
