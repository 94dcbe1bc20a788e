// The occupancy grid of one filling.
#include <gtest/gtest.h>

#include "pic/Cells.h"

namespace {

// Reads every cell below size() into one vector, so a single comparison covers the whole grid.
std::vector<bool> takenOf(const Cells& cells) {
    std::vector<bool> taken;
    for (uint32_t i = 0; i < cells.size(); ++i) taken.push_back(cells.getCellAt(i));
    return taken;
}

}  // namespace

TEST(CellsTest, RunsOfCellsAreMarkedAndClampedAtTheEnd) {
    Cells cells;
    cells.init(6);
    EXPECT_EQ(cells.size(), 6u);
    EXPECT_EQ(takenOf(cells), std::vector<bool>(6, false));
    cells.setCellAt(true, 1, 2);
    // Ten cells from 4 would reach 13, but the last cell is 5, so only 4 and 5 are marked.
    cells.setCellAt(true, 4, 10);
    EXPECT_EQ(takenOf(cells), (std::vector<bool>{false, true, true, false, true, true}));
    // Frees cells 2, 3 and 4, of which 3 was free already; 1 and 5 stay taken.
    cells.setCellAt(false, 2, 3);
    EXPECT_EQ(takenOf(cells), (std::vector<bool>{false, true, false, false, false, true}));
    cells.setCellAt(true, 9, 1);  // past the end: nothing
    EXPECT_TRUE(cells.getCellAt(6)) << "cells past the end count as taken";
    cells.clear();
    EXPECT_EQ(takenOf(cells), std::vector<bool>(6, false));
}

TEST(CellsTest, InitDropsThePreviousGrid) {
    Cells cells;
    cells.init(3);
    cells.setCellAt(true, 0, 3);
    // The larger grid must not inherit the three marks made above.
    cells.init(5);
    EXPECT_EQ(takenOf(cells), std::vector<bool>(5, false));
    cells.init(0);
    EXPECT_EQ(cells.size(), 0u);
    // Clearing a grid without cells has to work too.
    cells.clear();
}
