#pragma once

#include <string>

namespace web {

// Keeps the writable folder (save.db, its damaged copies, the leaderboard) in the browser's
// storage. The game writes to an in-memory copy of the folder; after a frame in which a save
// completed (its "save.db: saved" log line) or any file of the folder changed, the folder is
// written back to the page's storage.
class SaveFolderWatch {
public:
    // Watches `folder`; its log sink passes every line on to stderr.
    explicit SaveFolderWatch(std::string folder);

    // Writes the folder back when something was saved or changed since the last time.
    void persistIfChanged();
    // Writes the folder back now.
    void persist();

private:
    // Every file's name, size and time of change.
    [[nodiscard]] std::string signature() const;

    std::string folder_;
    std::string persisted_;
    bool saveLogged_ = false;
};

}  // namespace web
