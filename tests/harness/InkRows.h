#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/render/Image.h"

namespace harness {

// Rows of `image` (counted from the top) from the first to the last holding a pixel that
// `inked` accepts (given its four RGBA bytes); {-1, -1} when none does.
template <typename Inked>
std::pair<int, int> rowsWhere(const engine::Image& image, Inked inked) {
    std::pair<int, int> rows{-1, -1};
    for (int row = 0; row < image.height; ++row) {
        for (int x = 0; x < image.width; ++x) {
            if (inked(&image.rgba[(static_cast<std::size_t>(row) * image.width + x) * 4])) {
                if (rows.first < 0) rows.first = row;
                rows.second = row;
                break;
            }
        }
    }
    return rows;
}

// The rows holding any pixel more opaque than `alpha`: where a drawn text's lines are.
inline std::pair<int, int> inkedRows(const engine::Image& image, uint8_t alpha = 0) {
    return rowsWhere(image, [alpha](const uint8_t* p) { return p[3] > alpha; });
}

}  // namespace harness
