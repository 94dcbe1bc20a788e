/*
 * Drives a TableView through a fake data source and delegate, and checks which rows get cells,
 * where those cells sit and what a touch reports. One Rows object plays both parts: it fills cells
 * for the table, reusing spare ones first, and writes the table's touch callbacks to a journal.
 * The fixture loads the table once, so a test starts with rows 0 to 2 filled, then changes a
 * setting, scrolls or touches, and reads back cells, journal or counters. Tests that change the
 * row count or the direction call reloadData before they look.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/TableView.h"
#include "tests/engine/TouchInput.h"

namespace engine {
namespace {

using namespace testing_support;

// A cell that remembers which row its data source last filled it for.
class RowCell : public TableViewCell {
public:
    static RowCell* create() {
        auto* cell = new RowCell();
        cell->autorelease();
        return cell;
    }
    // Starts at kNoIndex so that a cell nobody has filled cannot pass for row 0.
    std::size_t shownRow = kNoIndex;
};

// Rows of 100 x 50, built new only when no cell can be reused; hears every delegate call.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    Size cellSize(TableView*) override { return {100, 50}; }
    std::size_t numberOfCells(TableView*) override { return count; }
    TableViewCell* cellAtIndex(TableView* table, std::size_t idx) override {
        // The cast holds because the cells this source hands to the table come from
        // RowCell::create. A null means the table has no spare cell.
        auto* cell = static_cast<RowCell*>(table->dequeueCell());
        if (!cell) {
            cell = RowCell::create();
            cell->setContentSize({100, 50});
            ++built;
        }
        // Set for new and reused cells alike, since a reused one still carries the row it showed
        // before.
        cell->shownRow = idx;
        ++asked[idx];
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { note("touched", cell); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { note("highlight", cell); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
        note("unhighlight", cell);
    }

    std::size_t count = 10;
    int built = 0;
    std::map<std::size_t, int> asked;
    std::vector<std::string> journal;

private:
    // Reads the index at the moment of the call, so "highlight 1" stays true in the journal even
    // if the cell is later given another row.
    void note(const char* what, TableViewCell* cell) {
        journal.push_back(std::string(what) + " " + std::to_string(cell->getIdx()));
    }
};

// A top-down table with a 100 x 120 window at (200, 100): the window's top edge is at y 220.
class TableViewTest : public TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        table = TableView::create(&rows, {100, 120});
        table->setDirection(ScrollDirection::Vertical);
        table->setPosition(200, 100);
        table->setDelegate(&rows);
        table->setVerticalFillOrder(VerticalFillOrder::TopDown);
        scene->addChild(table);
        table->reloadData();
    }

    // Rows that have a cell now, in order.
    std::vector<std::size_t> rowsInSight() const {
        // Looking a row up in the table does not build a cell for it. The loop stops at
        // rows.count, so a cell left over beyond that would go unseen here.
        std::vector<std::size_t> shown;
        for (std::size_t i = 0; i < rows.count; ++i) {
            if (table->cellAtIndex(i)) shown.push_back(i);
        }
        return shown;
    }

    Rows rows;
    TableView* table = nullptr;
};

// Ten rows of 50 make the container 500 high. In world y, row 0 covers 170 to 220, row 1 covers
// 120 to 170 and row 2 covers 70 to 120, of which the window shows the top 20. The touch tests
// below aim by these numbers.
TEST_F(TableViewTest, TopDownTablePutsRowZeroAtTheTopAndMakesCellsOnlyForRowsInSight) {
    EXPECT_EQ(table->getContainerSize(), Size(100, 500));
    EXPECT_EQ(rowsInSight(), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace({0, 50}), Vec2(200, 220));
    EXPECT_EQ(table->cellAtIndex(1)->convertToWorldSpace({0, 0}), Vec2(200, 120));
    EXPECT_EQ(rows.built, 3);
}

TEST_F(TableViewTest, BottomUpTablePutsRowZeroAtTheBottom) {
    table->setVerticalFillOrder(VerticalFillOrder::BottomUp);
    // Read without a reloadData in between: changing the fill order has to move the cells by
    // itself.
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace({0, 0}), Vec2(200, 100));
    EXPECT_EQ(rowsInSight(), (std::vector<std::size_t>{0, 1, 2}));
}

TEST_F(TableViewTest, HorizontalTableLinesRowsUpFromTheLeft) {
    table->setDirection(ScrollDirection::Horizontal);
    table->reloadData();
    EXPECT_EQ(table->getContainerSize(), Size(1000, 50));
    // Row 1 starts at x 100, exactly on the window's right edge, and touching the edge does not
    // count as being in sight.
    EXPECT_EQ(rowsInSight(), (std::vector<std::size_t>{0}));
    // The window now shows container x 150 to 250, which cuts through row 1 (100 to 200) and row 2
    // (200 to 300).
    table->setContentOffset({-150, table->getContentOffset().y});
    EXPECT_EQ(rowsInSight(), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(200, 0));
    EXPECT_EQ(table->indexAtPoint({250, 10}), 2u);
}

TEST_F(TableViewTest, StillTapReportsTheCellOnceAfterItsHighlight) {
    // The press highlights row 1; the release takes the highlight off first and then reports the
    // touch.
    tap({250, 150});
    EXPECT_EQ(rows.journal,
              (std::vector<std::string>{"highlight 1", "unhighlight 1", "touched 1"}));
}

TEST_F(TableViewTest, TouchThatMovesScrollsInsteadOfTapping) {
    press({250, 200});
    // Three units are enough to make the touch a scroll: the highlight goes and no "touched"
    // follows.
    move({250, 203});
    release({250, 203});
    EXPECT_EQ(rows.journal, (std::vector<std::string>{"highlight 0", "unhighlight 0"}));
}

TEST_F(TableViewTest, TapWhileASecondFingerIsOnTheTableIsNotReported) {
    press({250, 200}, 1);
    // The second finger lands on row 1, yet the journal has no "highlight 1", and the release of
    // the first finger no longer counts as a tap on row 0.
    press({250, 130}, 2);
    release({250, 200}, 1);
    release({250, 130}, 2);
    EXPECT_EQ(rows.journal, (std::vector<std::string>{"highlight 0", "unhighlight 0"}));
}

TEST_F(TableViewTest, TapBelowTheLastRowReportsNothing) {
    rows.count = 2;
    table->reloadData();
    // The two rows are 100 high in a window of 120 and stay against its top, which leaves world y
    // 100 to 120 empty. The tap at y 110 is inside the window but on no row.
    EXPECT_EQ(table->cellAtIndex(1)->convertToWorldSpace({0, 0}), Vec2(200, 120));
    tap({250, 110});
    EXPECT_TRUE(rows.journal.empty());
}

TEST_F(TableViewTest, HiddenTableTakesNoTouches) {
    table->setVisible(false);
    tap({250, 150});
    EXPECT_TRUE(rows.journal.empty());
    EXPECT_EQ(table->getTouchCount(), 0u);
}

// Keeps the end of a touch from the base while hidden, as a tolerant tap rule may.
class EndsOnlyWhileVisible : public TableView {
public:
    static EndsOnlyWhileVisible* create(TableViewDataSource* rows) {
        auto* table = new EndsOnlyWhileVisible();
        table->initWithDataSource(rows, {100, 120}, nullptr);
        table->autorelease();
        return table;
    }
    // While hidden, the base does not hear that the finger went up, so its own record of the touch
    // is left open.
    void onTouchEnded(Touch* touch) override {
        if (isVisible()) TableView::onTouchEnded(touch);
    }
};

TEST_F(TableViewTest, FingerWhoseEndNeverReachedTheBaseDoesNotBlockLaterTaps) {
    // The fixture's table covers the same window and reports to the same Rows, so it has to go
    // before the new one is touched.
    table->removeFromParent();
    TableView* hiding = EndsOnlyWhileVisible::create(&rows);
    hiding->setPosition(200, 100);
    hiding->setDelegate(&rows);
    hiding->setVerticalFillOrder(VerticalFillOrder::TopDown);
    scene->addChild(hiding);
    hiding->reloadData();
    press({250, 150});
    hiding->setVisible(false);
    release({250, 150});
    hiding->setVisible(true);
    // The first press wrote its own entries; clearing them leaves the journal to the second tap.
    // If the lost finger still counted, that tap would look like a second finger and "touched 0"
    // would be missing.
    rows.journal.clear();
    tap({250, 200});
    EXPECT_EQ(rows.journal,
              (std::vector<std::string>{"highlight 0", "unhighlight 0", "touched 0"}));
}

TEST_F(TableViewTest, ScrollingReusesCellsAndEveryRowShowsItsOwnData) {
    press({250, 150});
    // Dragging up by 100 moves the rows up by two, and the window then shows container y 280 to
    // 400.
    move({250, 250});
    EXPECT_EQ(rowsInSight(), (std::vector<std::size_t>{2, 3, 4}));
    release({250, 250});
    // Starts at 120 - 500 = -380, with row 0 at the window's top, and ends at -2, where the window
    // shows container y 2 to 122. Steps of 7 do not divide the row height, so rows enter and leave
    // at many different offsets.
    for (float y = table->minContainerOffset().y; y <= 0; y += 7) {
        table->setContentOffset({0, y});
        for (std::size_t row : rowsInSight()) {
            auto* cell = static_cast<RowCell*>(table->cellAtIndex(row));
            ASSERT_EQ(cell->shownRow, row);
            ASSERT_EQ(cell->getPosition(), table->offsetFromIndex(row));
        }
    }
    EXPECT_EQ(rowsInSight(), (std::vector<std::size_t>{7, 8, 9}));
    // A window of 120 can cut through four rows of 50 at most, for example y 40 to 160, so a
    // fourth cell may be needed but a fifth would mean that reuse failed.
    EXPECT_LE(rows.built, 4);
}

TEST_F(TableViewTest, IndexFromOffsetInvertsOffsetFromIndex) {
    for (std::size_t row = 0; row < rows.count; ++row) {
        EXPECT_EQ(table->indexFromOffset(table->offsetFromIndex(row)), row);
        // A point inside the row, moved down by one cell height, names the row as well.
        const Vec2 inside = table->offsetFromIndex(row) + Vec2(10, 20);
        // Row 0 starts at (0, 450), so inside is (10, 470). indexFromOffset gives row 0 for y 420,
        // while indexAtPoint gives it for y 470.
        EXPECT_EQ(table->indexFromOffset(inside - Vec2(0, 50)), row);
        EXPECT_EQ(table->indexAtPoint(inside), row);
    }
    EXPECT_EQ(table->indexAtPoint({10, -5}), TableViewCell::kNoIndex);
    EXPECT_EQ(table->indexAtPoint({10, 505}), TableViewCell::kNoIndex);
}

TEST_F(TableViewTest, UpdatingOneRowAsksTheDataSourceForThatRowOnly) {
    // The load in SetUp has already asked for rows 0 to 2, and those counts must not mix with the
    // updates.
    rows.asked.clear();
    table->updateCellAtIndex(1);
    // Row 8 is out of sight and has no cell, so updating it must not reach the data source.
    table->updateCellAtIndex(8);
    EXPECT_EQ(rows.asked, (std::map<std::size_t, int>{{1, 1}}));
    // Still three: row 1 was filled again in a reused cell.
    EXPECT_EQ(rows.built, 3);
    EXPECT_EQ(static_cast<RowCell*>(table->cellAtIndex(1))->shownRow, 1u);
}

TEST_F(TableViewTest, ReloadWithFewerRowsDropsTheirCells) {
    rows.count = 1;
    table->reloadData();
    EXPECT_EQ(rowsInSight(), (std::vector<std::size_t>{0}));
    rows.count = 0;
    table->reloadData();
    // Counts the container's children because rowsInSight checks no rows at all when the count is
    // 0.
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
}

TEST_F(TableViewTest, DelegateMayReloadTheTableFromATap) {
    // Reloads from inside the touch callback, while the table is still handling the release and
    // the touched cell is one of those being replaced.
    class Reloader : public Rows {
    public:
        void tableCellTouched(TableView* t, TableViewCell*) override {
            ++taps;
            t->reloadData();
        }
        int taps = 0;
    } reloader;
    table->setDataSource(&reloader);
    table->setDelegate(&reloader);
    table->reloadData();
    tap({250, 200});
    stepFrames(1);
    EXPECT_EQ(reloader.taps, 1);
    EXPECT_EQ(rowsInSight(), (std::vector<std::size_t>{0, 1, 2}));
}

}  // namespace
}  // namespace engine
