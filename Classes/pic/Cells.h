#pragma once

#include <cstdint>
#include <memory>

// The occupancy grid of one filling of the field: one byte per 25 x 25 unit cell, numbered row by
// row from the bottom, 0 for free and anything else for taken.
class Cells {
public:
    Cells() = default;
    Cells(const Cells&) = delete;
    Cells& operator=(const Cells&) = delete;

    // Drops any previous grid and makes `count` free cells.
    void init(uint32_t count);
    // Marks every cell free.
    void clear();
    // Whether cell `i` is taken; cells past the end count as taken.
    [[nodiscard]] bool getCellAt(uint32_t i) const;
    // Marks `n` consecutive cells from `i`, clamped at the end of the grid.
    void setCellAt(bool taken, uint32_t i, uint32_t n);
    // The number of cells.
    [[nodiscard]] uint32_t size() const { return count; }

private:
    std::unique_ptr<uint8_t[]> data;
    uint32_t count = 0;
};
