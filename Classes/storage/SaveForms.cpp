/*
 * Converts unlock flags, skill levels, tool counts and tasks to their text or JSON forms, and
 * reads unlock flags back. The JSON builders use the ordered type, so members come out in the
 * order they are added here.
 */
#include "storage/SaveForms.h"

#include "player/ItemManager.h"
#include "storage/JsonText.h"

std::string unlockRoleText(const std::vector<int>& flags) {
    std::string text;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(flags[i]);
    }
    return text;
}

std::vector<int> unlockFlagsFromText(const std::string& text) {
    std::vector<int> flags(kCharacterCount, 0);
    std::size_t field = 0;
    std::size_t start = 0;
    // An empty field does not advance `field`: "1,,0,1" fills the first three entries with 1, 0, 1
    // and leaves the rest 0. A start equal to the size is an empty last field, and the step past
    // it ends the loop.
    while (start <= text.size() && field < flags.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start)
            flags[field++] = decimalFromText(std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
    return flags;
}

nlohmann::ordered_json skillInfoJson(const std::vector<int>& levels) {
    // An explicit object, so that no levels dump as {} and not null.
    auto object = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < levels.size(); ++i) object[std::to_string(i + 1)] = levels[i];
    return object;
}

nlohmann::ordered_json itemInfoJson() {
    const ItemManager* items = ItemManager::getInstance();
    auto object = nlohmann::ordered_json::object();
    object["1"] = items->getEyeItem();
    object["2"] = items->getTimeItem();
    object["3"] = items->getCleanItem();
    object["4"] = items->getBombItem();
    object["5"] = items->getReviveItem();
    return object;
}

std::string taskInfoText(const std::vector<engine::RefPtr<TaskVo>>& tasks) {
    // An explicit array, so that no tasks dump as [] and not null.
    auto list = nlohmann::ordered_json::array();
    for (const auto& task : tasks) {
        nlohmann::ordered_json entry;
        entry["taskId"] = task->getTaskId();
        entry["taskValue"] = task->getTaskValue();
        entry["taskTarget"] = task->getTaskTarget();
        entry["rewardType"] = task->getRewardType();
        entry["rewardValue"] = task->getRewardValue();
        entry["taskComplete"] = task->getTaskComplete();
        list.push_back(std::move(entry));
    }
    return list.dump(4);
}
