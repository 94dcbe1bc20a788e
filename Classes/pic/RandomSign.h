#pragma once

#include "player/SharedFunctions.h"

// +1 or -1 with equal chance, by a fresh fraction of the game's random stream: the "either way"
// of every turn on the field.
inline float randomSign() {
    return getRandomFraction() > 0.5f ? 1.0f : -1.0f;
}
