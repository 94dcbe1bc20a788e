#pragma once

#include <string>

// The catalogue names of the five special pictures: never a target, never a wrong tap.
inline constexpr const char* kSpecialNames[] = {"boxOpen", "bombExplode", "time", "coin",
                                                "shitExplode"};

// Whether a picture name is one of the five special pictures.
inline bool isSpecialName(const std::string& name) {
    for (const char* special : kSpecialNames) {
        if (name == special) return true;
    }
    return false;
}
