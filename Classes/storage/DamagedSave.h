#pragma once

#include <string>

// Checks the save file at `path` before it is used. A file SQLite cannot read as a sound
// database (cut short, garbled, a folder in its place) is renamed, with its journal files,
// to "<path>.damaged-<UTC time>" so it can still be recovered by hand, and the move is logged;
// the game then starts a fresh save. Files that are merely busy or unreadable for now are left
// alone. Returns whether the file was moved aside.
bool setDamagedSaveAside(const std::string& path);
