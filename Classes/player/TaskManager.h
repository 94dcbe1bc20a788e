#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/RefPtr.h"
#include "player/TaskVo.h"

// The fourteen task templates and the tasks in progress (at most three in play), which it
// saves whenever the list changes.
class TaskManager {
public:
    // The single manager, created on first use.
    static TaskManager* getInstance();

    // Builds the fourteen templates, replacing earlier ones.
    void initTaskInfo();
    // Replaces the tasks in progress with those of a saved task text.
    void parseProcessTask(const std::string& text);
    // A template drawn for offering, with its reward and target drawn; null when three tasks
    // are in progress.
    TaskVo* getRandomTask();
    // Accepts an offered task unless one of its id is already in progress.
    void addANewTask(TaskVo* task);
    // Whether a task of that id is in progress.
    bool isExistTask(int id) const;
    // Reports a game event: tasks of that id whose target `value` exceeds become complete.
    void checkTaskFinish(int id, int value);
    // Takes a task out of the list after its reward was paid.
    void removeFinishTask(TaskVo* task);
    // Grants a finished task's reward in memory: one tool for types 1..4, the reward value in
    // coins for 5 and 6, and the reward value in experience for every type 1..6.
    void payReward(const TaskVo* task) const;
    // Pays a finished task's reward, takes it out of the list and saves what that changed (tools,
    // coins, experience with the level, the list) as one save.
    void payAndRemoveFinishTask(TaskVo* task);

    // The templates, task id n at position n - 1.
    const std::vector<engine::RefPtr<TaskVo>>& getTotalTask() const { return totalTask_; }
    // The tasks in progress, in the order they were added.
    const std::vector<engine::RefPtr<TaskVo>>& getProTask() const { return proTask_; }

private:
    TaskManager() = default;
    // Reads one object or array of a saved task text, nested ones first.
    void parseNode(const nlohmann::ordered_json& node);

    std::vector<engine::RefPtr<TaskVo>> totalTask_;
    std::vector<engine::RefPtr<TaskVo>> proTask_;
};
