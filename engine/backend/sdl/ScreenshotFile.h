#pragma once

#include <functional>
#include <string>

namespace engine {

// Writes a `width` x `height` picture to `pngPath`: `fill` puts its pixels, RGBA bytes with the
// top row first and rows `pitch` bytes apart, into the memory it is given, and returns false when
// it cannot. False (and a log line) when the picture cannot be filled or written.
[[nodiscard]] bool writeScreenshot(const std::string& pngPath, int width, int height,
                                   const std::function<bool(void* pixels, int pitch)>& fill);

}  // namespace engine
