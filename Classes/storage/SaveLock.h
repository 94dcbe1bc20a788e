#pragma once

#include <string>

// Keeps a second copy of the game off a save that one copy is using: an advisory lock on a
// file beside the save ("save.db.lock"), taken at launch and held until the process ends. The
// system lets go of it on every kind of end, a crash or a kill included, so it never goes stale.
class SaveLock {
public:
    // Takes the lock beside `databasePath`, letting go of one held beside another save. False
    // when another process holds it. A folder where the lock file cannot be made or opened
    // cannot be written by any copy, so there is nothing to keep apart there: true.
    static bool claim(const std::string& databasePath);
};
