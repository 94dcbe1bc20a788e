#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PixelMemory.h"

namespace engine {

// Decoded pixels in RGBA byte order, top row first. Decoding needs no display, so it runs
// headless and on the texture loader thread alike.
struct Image {
    int width = 0;
    int height = 0;
    PixelBytes rgba;

    // Decodes a PNG or JPEG file; an empty image (and a log line) when it is missing or corrupt.
    [[nodiscard]] static Image fromFile(const std::string& path);
    // Decodes an encoded picture held in memory; `name` only labels the log line on failure.
    [[nodiscard]] static Image fromEncoded(const std::vector<uint8_t>& bytes,
                                           const std::string& name);
    // Whether the image holds any pixel.
    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    // Encoded pictures decoded so far by the process, on any thread.
    [[nodiscard]] static uint64_t decodeCount();
    // Encoded pictures decoded so far on the calling thread.
    [[nodiscard]] static uint64_t decodeCountOnThisThread();
};

}  // namespace engine
