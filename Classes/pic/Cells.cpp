/*
 * Stores the grid as bytes and checks each index against the count before touching them, which
 * also covers a grid not yet made.
 */
#include "pic/Cells.h"

#include <algorithm>
#include <cstring>

void Cells::init(uint32_t cellCount) {
    data = std::make_unique<uint8_t[]>(cellCount);
    count = cellCount;
}

void Cells::clear() {
    if (count) std::memset(data.get(), 0, count);
}

bool Cells::getCellAt(uint32_t i) const {
    return i >= count || data[i] != 0;
}

void Cells::setCellAt(bool taken, uint32_t i, uint32_t n) {
    // Keeps count - i from wrapping below; with 10 cells, marking 5 from cell 8 marks 2.
    if (i >= count) return;
    std::memset(data.get() + i, taken ? 1 : 0, std::min(n, count - i));
}
