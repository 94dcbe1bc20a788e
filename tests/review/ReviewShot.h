#pragma once

#include <filesystem>
#include <string>

#include "Harness.h"

// Where the review shot `name` is written: out/review/`name`.png, where a reader looks at the walk.
[[nodiscard]] inline std::string reviewShotPath(const std::string& name) {
    const std::filesystem::path folder = LUMIVANE_SOURCE_DIR "/out/review";
    std::filesystem::create_directories(folder);
    return (folder / (name + ".png")).string();
}

// Writes the last frame of `h` to the review shot `name`.
[[nodiscard]] inline bool saveReviewShot(harness::Harness& h, const std::string& name) {
    return h.screenshot(reviewShotPath(name));
}
