#pragma once

// Tells the player that their progress cannot be kept. Saves fail in runs (a full disk, a
// folder that cannot be written), so the box is shown once for a run of failures, not once a
// save; a save that goes through ends the run.
class SaveFailureNotice {
public:
    // A save failed (or the save can only be read): the box, unless this run already had it.
    static void saveFailed();
    // A save went through: the next failure is news to the player again.
    static void saveSucceeded();
};
