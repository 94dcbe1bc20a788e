#pragma once

#include <vector>

#include "engine/core/Ref.h"

// One task: a template, an offer or a task in progress.
class TaskVo : public engine::Ref {
public:
    // A new autoreleased record with everything at 0.
    static TaskVo* create();

    // Task kind, 1..14.
    int getTaskId() const { return taskId_; }
    void setTaskId(int id) { taskId_ = id; }
    // Progress counter (tasks 5 and 6 only).
    int getTaskValue() const { return taskValue_; }
    void setTaskValue(int value) { taskValue_ = value; }
    // A reported value has to exceed this.
    int getTaskTarget() const { return taskTarget_; }
    void setTaskTarget(int target) { taskTarget_ = target; }
    // The targets a template can draw from (a copy; never saved).
    std::vector<int> getTaskRange() const { return taskRange_; }
    void setTaskRange(const std::vector<int>& range) { taskRange_ = range; }
    // Reward type 1..6: tools 1..4, or coins for 5 and 6.
    int getRewardType() const { return rewardType_; }
    void setRewardType(int type) { rewardType_ = type; }
    // Reward value 20..70: the coins of types 5 and 6, and the experience of every type.
    int getRewardValue() const { return rewardValue_; }
    void setRewardValue(int value) { rewardValue_ = value; }
    // Whether the target was exceeded.
    bool getTaskComplete() const { return taskComplete_; }
    void setTaskComplete(bool complete) { taskComplete_ = complete; }

protected:
    TaskVo() = default;
    ~TaskVo() override = default;

private:
    int taskId_ = 0;
    int taskValue_ = 0;
    int taskTarget_ = 0;
    std::vector<int> taskRange_;
    int rewardType_ = 0;
    int rewardValue_ = 0;
    bool taskComplete_ = false;
};
