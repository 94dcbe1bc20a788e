#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace engine {

class TableView;

// Supplies a table view's cells. Not owned by the table view.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    // The size of every cell.
    virtual Size cellSize(TableView* table) = 0;
    // The cell for row `idx`: one from `table->dequeueCell()` updated for the row, or a new one.
    virtual TableViewCell* cellAtIndex(TableView* table, std::size_t idx) = 0;
    // Number of rows.
    virtual std::size_t numberOfCells(TableView* table) = 0;
};

// Hears about touches on a table view's cells and about its scrolling. Not owned.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A cell was tapped.
    virtual void tableCellTouched(TableView* /*table*/, TableViewCell* /*cell*/) {}
    // A finger went down on a cell.
    virtual void tableCellHighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    // The finger on a highlighted cell moved, lifted or was cancelled.
    virtual void tableCellUnhighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
};

// Where a vertical table puts row 0.
enum class VerticalFillOrder { TopDown, BottomUp };

// A scroll view that shows rows of equal size made by its data source. Only the rows in sight
// have cells; a row that scrolls out of sight gives its cell back for reuse. A touch that never
// moved is reported to the delegate as a tap on the cell under it.
class TableView : public ScrollView {
public:
    // A new autoreleased table; call `reloadData` once it is set up.
    static TableView* create(TableViewDataSource* dataSource, Size viewSize,
                             Node* container = nullptr);

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    [[nodiscard]] TableViewDataSource* getDataSource() const { return dataSource_; }
    // Who hears about cells and scrolling; not owned.
    void setDelegate(TableViewDelegate* delegate);
    [[nodiscard]] TableViewDelegate* getDelegate() const { return delegate_; }
    // Row 0 at the top (TopDown) or at the bottom (BottomUp, the default) of a vertical table.
    void setVerticalFillOrder(VerticalFillOrder order);
    [[nodiscard]] VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for everything and scrolls back to row 0.
    void reloadData();
    // Sizes the container for the data source's rows.
    void updateContentSize();
    // Rebuilds the cell of row `idx` if it is in sight.
    void updateCellAtIndex(std::size_t idx);
    // A cell put aside for reuse, or null.
    [[nodiscard]] TableViewCell* dequeueCell();
    // The cell showing row `idx`, or null when the row is not in sight.
    [[nodiscard]] TableViewCell* cellAtIndex(std::size_t idx) const;
    // Where the cell of row `idx` has its bottom-left corner, in container units.
    [[nodiscard]] Vec2 offsetFromIndex(std::size_t idx) const;
    // The row whose cell has its bottom-left corner at `offset` (the inverse of
    // `offsetFromIndex`), or `TableViewCell::kNoIndex` outside the rows.
    [[nodiscard]] std::size_t indexFromOffset(Vec2 offset) const;
    // The row whose cell covers the container point, or `TableViewCell::kNoIndex`.
    [[nodiscard]] std::size_t indexAtPoint(Vec2 containerPoint) const;

    // Highlights the cell under a single finger.
    bool onTouchBegan(Touch* touch) override;
    // Scrolls; a moving touch unhighlights its cell.
    void onTouchMoved(Touch* touch) override;
    // Reports a still touch as a tap on its cell.
    void onTouchEnded(Touch* touch) override { endTouch(touch, true); }
    // Unhighlights the cell; no tap.
    void onTouchCancelled(Touch* touch) override;

protected:
    TableView() = default;
    // Sets up the view and sizes it for the data source.
    bool initWithDataSource(TableViewDataSource* dataSource, Size viewSize, Node* container);
    // Ends a touch: unhighlights, reports a tap when `reportTap` and the touch never moved,
    // then lets the content glide or spring back.
    void endTouch(Touch* touch, bool reportTap);
    // Lays the cells out for the new offset, then tells the delegate.
    void didScroll() override;

private:
    [[nodiscard]] std::size_t rowCount() const;
    [[nodiscard]] bool isVertical() const;
    // Distance of a container point from the edge where row 0 sits, along the rows.
    [[nodiscard]] float distanceFromStart(Vec2 containerPoint) const;
    void layoutCells();
    void showCell(std::size_t idx);
    void putAside(std::size_t position);
    void unhighlight();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BottomUp;
    // Cells in sight, ordered by row.
    std::vector<RefPtr<TableViewCell>> cellsInUse_;
    std::vector<RefPtr<TableViewCell>> cellsFree_;
    RefPtr<TableViewCell> touchedCell_;
};

}  // namespace engine
