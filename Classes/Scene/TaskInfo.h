#pragma once

#include "Scene/PopUpCard.h"
#include "player/TaskVo.h"

// The card of one task. In finished mode it stamps a completed task as done and pays its
// reward on OK (results screen, after the tutorial); in offer mode it shows a newly drawn task
// and adds it to the player's tasks on OK (level map).
class TaskInfo : public PopUpCard {
public:
    // A new autoreleased card in offer mode, sliding in; the creator sets finished mode at once.
    static TaskInfo* create();

    void setFinishedMode(bool finished) { finishedMode = finished; }
    [[nodiscard]] bool isFinishedMode() const { return finishedMode; }
    // Shows `task` on the card: its description, reward and experience.
    void setTaskVoData(TaskVo* task);
    [[nodiscard]] TaskVo* getTask() const { return task.get(); }

    // In offer mode, draws the task to offer once the card is on the screen.
    void onEnterTransitionDidFinish() override;
    // The finished stamp and its burst (finished mode only).
    void taskFinish();
    void showExblod();

protected:
    void grant() override;
    void arrived() override { taskFinish(); }

private:
    TaskInfo() = default;
    bool initTaskInfo();

    bool finishedMode = false;
    engine::RefPtr<TaskVo> task;
};
