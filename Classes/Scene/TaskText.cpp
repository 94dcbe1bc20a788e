/*
 * Looks up a task's text by its id, fills in the target number where there is one, and limits the
 * length.
 */
#include "Scene/TaskText.h"

#include "Config/Lang.h"
#include "components/NumberText.h"
#include "player/TaskVo.h"

namespace {
constexpr std::size_t kMaxDescription = 49;
}  // namespace

std::string taskDescription(const TaskVo* task) {
    if (!task) return {};
    const std::string& text =
        Lang::getInstance()->getValueByKey("task_" + std::to_string(task->getTaskId()));
    std::string description =
        task->getTaskTarget() >= 1 ? formatWithNumber(text, task->getTaskTarget()) : text;
    // Cut after the number is in, so its digits count towards the limit.
    if (description.size() > kMaxDescription) description.resize(kMaxDescription);
    return description;
}
