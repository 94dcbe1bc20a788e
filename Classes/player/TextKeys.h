#pragma once

#include <string>

// The text shown for a string-table key.
// NOTE: the string table is not wired into the game yet, so a key stands for its own text until
// it is; this is the one place that changes then.
inline std::string textOfKey(const std::string& key) {
    return key;
}
