#pragma once

#include <filesystem>
#include <string>

#include "Harness.h"

// Writes the last frame of `h` to out/review/`name`.png, where a reader looks at the walk.
[[nodiscard]] inline bool saveReviewShot(harness::Harness& h, const std::string& name) {
    const std::filesystem::path folder = LUMIVANE_SOURCE_DIR "/out/review";
    std::filesystem::create_directories(folder);
    return h.screenshot((folder / (name + ".png")).string());
}
