// Feeds arbitrary bytes to the reader of the saved task list; whatever it loads must be written
// and read back to the same tasks, so that a save never changes what it saves.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "player/TaskManager.h"
#include "storage/SaveForms.h"

namespace {

std::vector<std::vector<int>> fieldsOf(const std::vector<engine::RefPtr<TaskVo>>& tasks) {
    std::vector<std::vector<int>> fields;
    for (const auto& task : tasks) {
        fields.push_back({task->getTaskId(), task->getTaskValue(), task->getTaskTarget(),
                          task->getRewardType(), task->getRewardValue(),
                          task->getTaskComplete() ? 1 : 0});
    }
    return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setSink({});
    TaskManager* tasks = TaskManager::getInstance();
    tasks->parseProcessTask(std::string(reinterpret_cast<const char*>(data), size));
    const auto loaded = fieldsOf(tasks->getProTask());
    tasks->parseProcessTask(taskInfoText(tasks->getProTask()));
    if (fieldsOf(tasks->getProTask()) != loaded) std::abort();
    engine::AutoreleasePool::instance().drain();
    engine::Log::clear();
    return 0;
}
