#pragma once

#include <string>

#include "engine/core/Ref.h"

// One catalogue entry: where a picture lies in its atlas image, its size and its frames. Shared
// by the catalogue, its size buckets and every picture box that shows it.
class PicInfo : public engine::Ref {
public:
    // A new autoreleased entry with empty texts, zero position and size and one frame.
    static PicInfo* create();

    // Full resolved path of the atlas image.
    std::string imageFile;
    // The picture's name inside its set.
    std::string name;
    // The set's name ("P1", "P2", ...).
    std::string setName;
    // setName + "_" + name: the picture's identity in the kinds file and the frames cache.
    std::string key;
    // Top-left corner of the first frame in the atlas, in pixels.
    int xPos = 0;
    int yPos = 0;
    // Size of one frame, in pixels.
    int width = 0;
    int height = 0;
    // Number of animation frames, side by side in a row.
    int animNum = 1;

private:
    PicInfo() = default;
};
