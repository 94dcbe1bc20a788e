#pragma once

#include <string>

// Tells the player that their progress cannot be kept. Saves fail in runs (a full disk, a
// folder that cannot be written), so the box is shown once for a run of failures of one save,
// not once a save; a save that goes through ends the run.
class SaveFailureNotice {
public:
    // A save to `databasePath` failed (or it can only be read): the box, unless this run of
    // failures of that save already had it.
    static void saveFailed(const std::string& databasePath);
    // A save went through: the next failure is news to the player again.
    static void saveSucceeded();
};
