/*
 * Offers, tracks and pays the player's tasks. initTaskInfo has to run first, since getRandomTask
 * writes a reward and a target into one of its templates and hands out that same object.
 * addANewTask then shares it with the list in progress, checkTaskFinish marks it complete, and
 * payAndRemoveFinishTask pays it and drops it from the list. Tasks read from a saved text are
 * separate objects instead. Adding, removing and counted progress save through SqlTool, while
 * payReward by itself changes only memory.
 */
#include "player/TaskManager.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "player/CountRange.h"
#include "player/ItemManager.h"
#include "player/SharedFunctions.h"
#include "player/UserData.h"
#include "storage/JsonText.h"
#include "storage/SqlTool.h"

namespace {

constexpr int kTaskKinds = 14;
constexpr int kMaxTasksInProgress = 3;
constexpr int kTutorialTaskStep = 2;
constexpr std::array<int, 6> kRewardValues = {20, 30, 40, 50, 60, 70};

// The targets each task id draws from when offered; ids without a range keep target 0.
std::vector<int> rangeOfTask(int id) {
    // The sizes must match the index bounds in drawTarget: four targets for ids 4, 10 and 12,
    // three for 5 and 6, one for 3.
    switch (id) {
        case 3:
            return {40};
        case 4:
        case 12:
            return {50, 100, 130, 160};
        case 5:
        case 6:
            return {1, 2, 3};
        case 10:
            return {2, 3, 4, 5};
        default:
            return {};
    }
}

// The target an offer of this task draws from its range.
void drawTarget(TaskVo* task) {
    const std::vector<int> range = task->getTaskRange();
    switch (task->getTaskId()) {
        case 3:
            task->setTaskTarget(range[0]);
            break;
        case 4:
        case 10:
        case 12:
            task->setTaskTarget(range[getRandomInt(0, 3)]);
            break;
        case 5:
        case 6:
            task->setTaskTarget(range[getRandomInt(0, 2)]);
            break;
        default:
            break;
    }
}

// These tasks count the reports themselves, so the value passed to checkTaskFinish is ignored for
// them.
bool isCountedByItself(int id) {
    return id == 5 || id == 6;
}

// Takes a boolean or a number, any nonzero number being true; other kinds of value read as false.
bool flagFromJson(const nlohmann::ordered_json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    return false;
}

}  // namespace

TaskManager* TaskManager::getInstance() {
    static TaskManager* instance = new TaskManager();
    return instance;
}

void TaskManager::initTaskInfo() {
    totalTask_.clear();
    for (int id = 1; id <= kTaskKinds; ++id) {
        TaskVo* task = TaskVo::create();
        task->setTaskId(id);
        task->setTaskRange(rangeOfTask(id));
        totalTask_.emplace_back(task);
    }
}

TaskVo* TaskManager::getRandomTask() {
    // This limit also lets the loop below end: it draws among the twelve ids 3..14, and at most
    // two of them can be taken.
    if (proTask_.size() >= kMaxTasksInProgress) return nullptr;
    if (totalTask_.size() != kTaskKinds) {
        engine::Log::write("task templates are not built");
        return nullptr;
    }
    int position = 0;
    do {
        position = getRandomInt(2, 13);
    } while (isExistTask(position + 1));
    // The tutorial offer replaces the position drawn above, so the random stream has advanced in
    // either case.
    if (UserData::getInstance()->getTuturialStep() == kTutorialTaskStep) position = 0;

    TaskVo* task = totalTask_[position];
    // One draw picks both type and value: a 4 gives type 5 with value 60.
    const int reward = getRandomInt(0, 5);
    task->setRewardType(reward + 1);
    task->setRewardValue(kRewardValues[reward]);
    // The same template can be offered again later, so the flag of an earlier round must be
    // cleared.
    task->setTaskComplete(false);
    drawTarget(task);
    return task;
}

void TaskManager::addANewTask(TaskVo* task) {
    if (task == nullptr || isExistTask(task->getTaskId())) return;
    proTask_.emplace_back(task);
    SqlTool::getInstance()->saveTaskInfo();
}

bool TaskManager::isExistTask(int id) const {
    return std::any_of(proTask_.begin(), proTask_.end(),
                       [id](const auto& task) { return task->getTaskId() == id; });
}

void TaskManager::checkTaskFinish(int id, int value) {
    // There is no early exit, because a loaded text may hold several tasks of one id.
    for (const auto& task : proTask_) {
        if (task->getTaskId() != id) continue;
        int reported = value;
        if (isCountedByItself(id)) {
            task->setTaskValue(task->getTaskValue() + 1);
            SqlTool::getInstance()->saveTaskInfo();
            reported = task->getTaskValue();
        }
        // The comparison is strict: a counted task with target 2 completes when its counter
        // reaches 3.
        if (task->getTaskTarget() < reported) task->setTaskComplete(true);
    }
}

void TaskManager::removeFinishTask(TaskVo* task) {
    // Matches the object itself and not its id; a task outside the list changes and saves nothing.
    const auto found = std::find(proTask_.begin(), proTask_.end(), task);
    if (found == proTask_.end()) return;
    proTask_.erase(found);
    SqlTool::getInstance()->saveTaskInfo();
}

void TaskManager::payReward(const TaskVo* task) const {
    const int type = task->getRewardType();
    // A loaded record may lack a type and hold 0, which would pay neither tool, coins nor
    // experience.
    if (type < 1 || type > static_cast<int>(kRewardValues.size())) return;
    ItemManager* items = ItemManager::getInstance();
    // Types 1 to 4 are the tools of the same id; 5 and 6 pay coins.
    if (type <= 4) {
        items->addItemById(type, 1);
    } else {
        items->addCoin(task->getRewardValue());
    }
    UserData* profile = UserData::getInstance();
    profile->setUserExp(addClamped(profile->getUserExp(), task->getRewardValue()));
}

void TaskManager::payAndRemoveFinishTask(TaskVo* task) {
    // Keeps the task alive until this method returns, even if the list held the last reference.
    const engine::RefPtr<TaskVo> kept(task);
    // The group lasts to the end of this scope, so it must be opened before the first save below.
    const SqlTool::SaveGroup reward;
    payReward(task);
    SqlTool* save = SqlTool::getInstance();
    save->updateItemInfo();
    save->saveCoin(ItemManager::getInstance()->getCoin());
    // The experience is saved with the level, so that it outlasts a quit before the next game.
    const UserData* user = UserData::getInstance();
    save->saveUserExpAndLevel(user->getUserExp(), user->getUserLevel());
    removeFinishTask(task);
}

void TaskManager::parseProcessTask(const std::string& text) {
    // Cleared before parsing, so an unreadable text leaves no tasks in progress.
    proTask_.clear();
    const auto tree = parseJsonText(text);
    if (!tree) {
        engine::Log::write("Invalid JSON Node");
        return;
    }
    parseNode(*tree);
}

void TaskManager::parseNode(const nlohmann::ordered_json& node) {
    if (!node.is_structured()) return;
    engine::RefPtr<TaskVo> record = TaskVo::create();
    bool real = false;
    for (auto member = node.begin(); member != node.end(); ++member) {
        const auto& value = member.value();
        // Recursing before this record is appended puts nested tasks ahead of the enclosing one.
        if (value.is_structured()) parseNode(value);
        // Array elements have no member names, so only the recursion above applies to them.
        if (!node.is_object()) continue;
        const std::string& name = member.key();
        const int number = decimalFromJson(value).value_or(0);
        if (name == "taskId") {
            record->setTaskId(number);
            real = true;
        } else if (name == "taskValue") {
            record->setTaskValue(number);
        } else if (name == "taskTarget") {
            record->setTaskTarget(number);
        } else if (name == "rewardType") {
            record->setRewardType(number);
        } else if (name == "rewardValue") {
            record->setRewardValue(number);
        } else if (name == "taskComplete") {
            record->setTaskComplete(flagFromJson(value));
        }
    }
    // Only an object with a taskId becomes a task; wrapper objects and arrays add nothing
    // themselves.
    if (real) proTask_.push_back(record);
}
