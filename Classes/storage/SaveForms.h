#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/RefPtr.h"
#include "player/SkillManager.h"
#include "player/TaskVo.h"

// The text forms of the saved values, shared by the save database and the server sync so that
// each form is written in one place.

// "1,0,0": the flags in order, decimal, comma-separated, no trailing comma.
std::string unlockRoleText(const std::vector<int>& flags);
// The flags of an unlock text: fields split at commas (empty fields skipped), the k-th field
// becomes entry k, fields past the fifteenth are ignored and missing ones count as 0.
std::vector<int> unlockFlagsFromText(const std::string& text);

// {"1":level,...,"12":level}: the skill levels in id order, compact when dumped.
nlohmann::ordered_json skillInfoJson(const std::vector<int>& levels);
// {"1":eye,"2":time,"3":clean,"4":bomb,"5":revive}: the current tool counts.
nlohmann::ordered_json itemInfoJson();
// The tasks in progress as the indented JSON array of the saved form.
std::string taskInfoText(const std::vector<engine::RefPtr<TaskVo>>& tasks);
