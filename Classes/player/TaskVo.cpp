/*
 * Creates blank task records autoreleased, so whoever keeps one must retain it.
 */
#include "player/TaskVo.h"

TaskVo* TaskVo::create() {
    auto* task = new TaskVo();
    task->autorelease();
    return task;
}
