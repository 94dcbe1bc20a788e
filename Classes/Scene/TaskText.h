#pragma once

#include <string>

class TaskVo;

// The description of a task: the text of "task_<id>", with the task's target put into it when
// the target is 1 or more; at most 49 characters.
std::string taskDescription(const TaskVo* task);
