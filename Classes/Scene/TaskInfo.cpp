/*
 * Fills a pop-up card with one task and settles that task on OK, with finishedMode choosing the
 * path at each step. In offer mode the card draws a random task once its entry has ended, and
 * grant() adds it to the player's tasks. In finished mode the creator supplies the task through
 * setTaskVoData(), the card's arrival triggers the stamp, and grant() pays and removes the task.
 * The task field carries the same task from display to grant().
 */
#include "Scene/TaskInfo.h"

#include <string>

#include "Config/Lang.h"
#include "GameFont.h"
#include "Scene/StarBurst.h"
#include "Scene/TaskText.h"
#include "engine/actions/Actions.h"
#include "player/TaskManager.h"
#include "player/UserData.h"

namespace {
constexpr engine::Color3B kRewardColour{90, 50, 37};
// Reward types below this give a tool of the same id; the others give coins.
constexpr int kFirstCoinReward = 5;
}  // namespace

TaskInfo* TaskInfo::create() {
    auto* card = new TaskInfo();
    card->autorelease();
    return card->initTaskInfo() ? card : nullptr;
}

bool TaskInfo::initTaskInfo() {
    if (!initCard("UI/mission_frame.png", 0.6f, 80)) return false;
    addCardLabel(getCard(), Lang::getInstance()->getValueByKey("task_title"), 50, {255, 0, 0},
                 cardWidth / 2 + 120, cardHeight - 40);
    return true;
}

void TaskInfo::onEnterTransitionDidFinish() {
    PopUpCard::onEnterTransitionDidFinish();
    // The creator has chosen the mode by now, so a finished card keeps the task it was given.
    if (!finishedMode) setTaskVoData(TaskManager::getInstance()->getRandomTask());
}

// Adds new children on each call and removes none, so one card is filled for one task.
void TaskInfo::setTaskVoData(TaskVo* shown) {
    // Stored even when null: the face then stays without task details, and grant() does nothing.
    task = shown;
    if (!task) return;
    engine::Sprite* face = getCard();
    if (!finishedMode) {
        const std::string file =
            "boss/" + std::to_string(UserData::getInstance()->getCurrentRole()) + ".png";
        if (engine::Sprite* portrait = engine::Sprite::create(file)) {
            portrait->setScale(0.36f);
            portrait->setPosition(20, cardHeight - 50);
            face->addChild(portrait);
        }
    }
    if (engine::Label* text = engine::Label::create(taskDescription(task.get()), kGameFont, 36,
                                                    {430, 100}, engine::TextHAlignment::Left)) {
        text->setColor({207, 124, 74});
        text->setPosition(cardWidth / 2 + 10, cardHeight - 125);
        face->addChild(text);
    }
    const int type = task->getRewardType();
    const float rowY = cardHeight - 220;
    // Type 3 shows "store/item3.png" with "+1", whatever the reward value; type 5 with a value of
    // 200 shows the coin picture with "+200". The experience at the end of the row is the reward
    // value in both cases.
    const bool tool = type < kFirstCoinReward;
    const std::string picture =
        tool ? "store/item" + std::to_string(type) + ".png" : "store/coinImg.png";
    if (engine::Sprite* reward = engine::Sprite::create(picture)) {
        reward->setScale(0.7f);
        reward->setPosition(cardWidth - 400, rowY);
        face->addChild(reward);
    }
    const std::string value = "+" + std::to_string(task->getRewardValue());
    addCardLabel(face, tool ? "+1" : value, 36, kRewardColour, cardWidth - 400 + 80, rowY);
    addCardLabel(face, Lang::getInstance()->getValueByKey("expName"), 36, kRewardColour,
                 cardWidth - 180, rowY);
    addCardLabel(face, value, 36, kRewardColour, cardWidth - 180 + 80, rowY);
}

void TaskInfo::taskFinish() {
    if (!finishedMode) return;
    engine::Sprite* stamp = engine::Sprite::create("localeRes/cn/finished.png");
    if (!stamp) return;
    stamp->setScale(1.3f);
    stamp->setOpacity(0);
    stamp->setPosition(cardWidth / 2 + 40, cardHeight - 160);
    getCard()->addChild(stamp);
    // The stamp fades in while shrinking from 1.3 to 1, both within 0.2 seconds; the sequence
    // holds the burst back until both are done.
    stamp->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(0.2f), engine::ScaleTo::create(0.2f, 1)),
        engine::CallFunc::create([this] { showExblod(); })));
}

void TaskInfo::showExblod() {
    // The same point as the stamp's position in taskFinish(); move the two together.
    showStarBurst(getCard(), {cardWidth / 2 + 40, cardHeight - 160});
}

void TaskInfo::grant() {
    if (!task) return;
    if (!finishedMode) {
        TaskManager::getInstance()->addANewTask(task.get());
        return;
    }
    TaskManager::getInstance()->payAndRemoveFinishTask(task.get());
}
