/*
 * Two signals ask for a write-back: a flag the log sink raises when a save completes, and a text
 * describing the folder's files that differs from the one last persisted.
 */
#include "SaveFolderWatch.h"

#include <emscripten.h>

#include <filesystem>
#include <utility>

#include "engine/core/Log.h"

namespace web {

SaveFolderWatch::SaveFolderWatch(std::string folder)
    : folder_(std::move(folder)), persisted_(signature()) {
    engine::Log::setSink([this](const std::string& line) {
        engine::Log::writeToStderr(line);
        if (line.rfind("save.db: saved", 0) == 0) saveLogged_ = true;
    });
}

void SaveFolderWatch::persistIfChanged() {
    if (!saveLogged_ && signature() == persisted_) return;
    persist();
}

void SaveFolderWatch::persist() {
    // Both signals are reset before the page is called, so a change that comes later counts as
    // new.
    saveLogged_ = false;
    persisted_ = signature();
    EM_ASM(Module.persistStorage(););
}

std::string SaveFolderWatch::signature() const {
    std::string text;
    // A folder that cannot be opened gives an empty text instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        std::error_code ignored;
        text +=
            entry.path().filename().string() + ' ' +
            std::to_string(entry.is_regular_file(ignored) ? entry.file_size(ignored) : 0) + ' ' +
            std::to_string(
                static_cast<long long>(entry.last_write_time(ignored).time_since_epoch().count())) +
            '\n';
    }
    return text;
}

}  // namespace web
