/*
 * Shows a long list through a small set of cells, giving cells only to the rows that touch the
 * view. Each scroll ends in `layoutCells`, which puts aside the cells that left the window and
 * then asks the data source for the rows still lacking one. `putAside` and `showCell` move cells
 * between the in-use and free lists, so that a cell is in one of them at most. Touch handling
 * shares `touchedCell_`; emptying it, as a moving finger does, is also what stops a later tap.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Touch.h"

namespace engine {

namespace {
// Keeps a point exactly on a cell's edge from rounding into the row before.
constexpr float kEdgeTolerance = 1e-4f;

// Rows outside the range give `kNoIndex`. With extent 50, a distance of 99.999 divides to 1.99998;
// the tolerance lifts it over 2, so it counts as row 2.
std::size_t rowAt(float distance, float extent, std::size_t rows) {
    if (extent <= 0 || distance < 0) return TableViewCell::kNoIndex;
    const auto row = static_cast<std::size_t>(std::floor(distance / extent + kEdgeTolerance));
    return row < rows ? row : TableViewCell::kNoIndex;
}
}  // namespace

TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize, Node* container) {
    auto* table = new TableView();
    table->initWithDataSource(dataSource, viewSize, container);
    table->autorelease();
    return table;
}

bool TableView::initWithDataSource(TableViewDataSource* dataSource, Size viewSize,
                                   Node* container) {
    initWithViewSize(viewSize, container);
    // The direction comes before the sizing, because `updateContentSize` multiplies the height or
    // the width by the row count depending on it.
    setDirection(ScrollDirection::Vertical);
    dataSource_ = dataSource;
    updateContentSize();
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    delegate_ = delegate;
    // The base class gets its own pointer for scroll events; `delegate_` serves the cell events.
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    // With no cells in use nothing has to move, so the order just waits for the next layout.
    if (!cellsInUse_.empty()) reloadData();
}

void TableView::reloadData() {
    unhighlight();
    while (!cellsInUse_.empty()) putAside(cellsInUse_.size() - 1);
    updateContentSize();
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    const bool topDown = isVertical() && fillOrder_ == VerticalFillOrder::TopDown;
    // Row 0 sits at the container's top when filling top down. With 300 units of rows in a
    // 100-unit view at scale 1, offset -200 shows y 200 to 300, and offset 0 shows y 0 to 100.
    setContentOffset({high.x, topDown ? low.y : high.y});
    layoutCells();
}

void TableView::updateContentSize() {
    if (!dataSource_) return;
    const Size cell = dataSource_->cellSize(this);
    const auto rows = static_cast<float>(rowCount());
    setContainerSize(isVertical() ? Size(cell.width, cell.height * rows)
                                  : Size(cell.width * rows, cell.height));
}

void TableView::updateCellAtIndex(std::size_t idx) {
    auto inUse = std::find_if(cellsInUse_.begin(), cellsInUse_.end(),
                              [&](const RefPtr<TableViewCell>& c) { return c->getIdx() == idx; });
    if (inUse == cellsInUse_.end()) return;
    // The old cell goes first: `showCell` does not look for an existing one, and the data source
    // can then dequeue this very cell.
    putAside(static_cast<std::size_t>(inUse - cellsInUse_.begin()));
    showCell(idx);
}

TableViewCell* TableView::dequeueCell() {
    if (cellsFree_.empty()) return nullptr;
    TableViewCell* cell = cellsFree_.back().get();
    // The list may hold the last reference, so the cell is retained and autoreleased before
    // `pop_back` lets go of it.
    cell->retain();
    cell->autorelease();
    cellsFree_.pop_back();
    return cell;
}

TableViewCell* TableView::cellAtIndex(std::size_t idx) const {
    for (const RefPtr<TableViewCell>& cell : cellsInUse_) {
        if (cell->getIdx() == idx) return cell.get();
    }
    return nullptr;
}

// In a top-down container 300 high with cells of 50, row 0 lies at y 250 and row 5 at y 0. The
// index is not checked against the row count.
Vec2 TableView::offsetFromIndex(std::size_t idx) const {
    if (!dataSource_) return {};
    const Size cell = dataSource_->cellSize(const_cast<TableView*>(this));
    const auto row = static_cast<float>(idx);
    if (!isVertical()) return {row * cell.width, 0};
    if (fillOrder_ == VerticalFillOrder::BottomUp) return {0, row * cell.height};
    return {0, getContainerSize().height - (row + 1) * cell.height};
}

std::size_t TableView::indexFromOffset(Vec2 offset) const {
    if (!dataSource_) return TableViewCell::kNoIndex;
    const Size cell = dataSource_->cellSize(const_cast<TableView*>(this));
    if (!isVertical()) return rowAt(offset.x, cell.width, rowCount());
    const float extent = cell.height;
    // Filling top down, a cell's bottom-left corner lies one cell height beyond its starting edge.
    // For row 0 above, the corner at y 250 is 50 from the top, and the shift brings it back to 0.
    const float topDownShift = fillOrder_ == VerticalFillOrder::TopDown ? extent : 0;
    return rowAt(distanceFromStart(offset) - topDownShift, extent, rowCount());
}

std::size_t TableView::indexAtPoint(Vec2 containerPoint) const {
    if (!dataSource_) return TableViewCell::kNoIndex;
    const Size cell = dataSource_->cellSize(const_cast<TableView*>(this));
    return rowAt(distanceFromStart(containerPoint), isVertical() ? cell.height : cell.width,
                 rowCount());
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    // The base class has already counted this touch, so 1 means it is the only finger; a second
    // one gives up the highlight and with it the tap.
    if (getTouchCount() == 1) {
        const Vec2 point = getContainer()->convertToNodeSpace(touch->getLocation());
        touchedCell_ = cellAtIndex(indexAtPoint(point));
        if (touchedCell_ && delegate_) delegate_->tableCellHighlight(this, touchedCell_);
    } else {
        unhighlight();
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    ScrollView::onTouchMoved(touch);
    if (isTouchMoved()) unhighlight();
}

void TableView::onTouchCancelled(Touch* touch) {
    // Checked before the base class handles the cancellation and may stop tracking the touch.
    if (isTracking(touch)) unhighlight();
    ScrollView::onTouchCancelled(touch);
}

void TableView::endTouch(Touch* touch, bool reportTap) {
    if (!isTracking(touch)) return;
    // Delegate calls below may release the table, so this reference keeps it alive until the base
    // class is done.
    RefPtr<TableView> keep(this);
    RefPtr<TableViewCell> cell = touchedCell_;
    unhighlight();
    const bool tap = reportTap && cell && !isTouchMoved() && getTouchCount() == 1;
    // The unhighlight callback may have reloaded the table, which resets the cell's index; such a
    // cell no longer stands for a row and gets no tap.
    if (tap && delegate_ && cell->getIdx() != TableViewCell::kNoIndex) {
        delegate_->tableCellTouched(this, cell);
    }
    ScrollView::onTouchEnded(touch);
}

void TableView::didScroll() {
    // Cells are laid out first, so the delegate finds them matching the new offset.
    layoutCells();
    ScrollView::didScroll();
}

std::size_t TableView::rowCount() const {
    return dataSource_ ? dataSource_->numberOfCells(const_cast<TableView*>(this)) : 0;
}

bool TableView::isVertical() const {
    return getDirection() != ScrollDirection::Horizontal;
}

float TableView::distanceFromStart(Vec2 containerPoint) const {
    if (!isVertical()) return containerPoint.x;
    if (fillOrder_ == VerticalFillOrder::BottomUp) return containerPoint.y;
    return getContainerSize().height - containerPoint.y;
}

// Works out the visible stretch along the rows, drops cells outside it, then fills the gaps.
// Dropping first makes those cells available for the new rows.
void TableView::layoutCells() {
    const std::size_t rows = rowCount();
    const Size cell = dataSource_ ? dataSource_->cellSize(this) : Size();
    const float extent = isVertical() ? cell.height : cell.width;
    if (rows == 0 || extent <= 0) {
        while (!cellsInUse_.empty()) putAside(cellsInUse_.size() - 1);
        return;
    }
    // The two corners of the window in container units, measured from row 0's edge.
    const Node* container = getContainer();
    const Vec2 offset = getContentOffset();
    // Offsets are in the view's units, so they are divided by the scale: offset -100 at scale 2
    // puts the window's corner at 50 container units.
    const Vec2 near{-offset.x / container->getScaleX(), -offset.y / container->getScaleY()};
    const Vec2 far = near + Vec2(getViewSize().width / container->getScaleX(),
                                 getViewSize().height / container->getScaleY());
    const float a = distanceFromStart(near);
    const float b = distanceFromStart(far);
    // Filling top down swaps which corner is nearer to row 0, hence the min and max. The clamping
    // cuts off the part of the window that is scrolled past either end.
    const float from = std::max(0.0f, std::min(a, b));
    const float to = std::min(extent * static_cast<float>(rows), std::max(a, b));
    // Runs backwards because `putAside` erases the entry at `i`, which shifts only the entries
    // already visited.
    for (std::size_t i = cellsInUse_.size(); i-- > 0;) {
        const float start = extent * static_cast<float>(cellsInUse_[i]->getIdx());
        if (cellsInUse_[i]->getIdx() >= rows || start >= to || start + extent <= from) {
            putAside(i);
        }
    }
    if (to <= from) return;
    const auto first = static_cast<std::size_t>(std::floor(from / extent));
    // With extent 50, a stretch from 75 to 175 gives rows 1 to 3. If it ends at exactly 150, the
    // last row is 2, since row 3 only touches the edge.
    const auto last = std::min(rows - 1, static_cast<std::size_t>(std::ceil(to / extent)) - 1);
    for (std::size_t idx = first; idx <= last; ++idx) {
        if (!cellAtIndex(idx)) showCell(idx);
    }
}

void TableView::showCell(std::size_t idx) {
    RefPtr<TableViewCell> cell = dataSource_->cellAtIndex(this, idx);
    if (!cell) {
        Log::write("TableView: the data source gave no cell for row %zu", idx);
        // The row stays empty, and the next layout asks for it again.
        return;
    }
    // The data source may return a cell it did not dequeue; left in the free list, it could be
    // handed out a second time while in use.
    std::erase_if(cellsFree_, [&](const RefPtr<TableViewCell>& c) { return c == cell; });
    cell->setIdx(idx);
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != getContainer()) {
        cell->removeFromParent(false);
        getContainer()->addChild(cell);
    }
    // Inserting before the first higher row keeps the list ordered by row.
    auto at = std::find_if(cellsInUse_.begin(), cellsInUse_.end(),
                           [&](const RefPtr<TableViewCell>& c) { return c->getIdx() > idx; });
    cellsInUse_.insert(at, cell);
}

// Takes a position in `cellsInUse_`, not a row. The highlight ends before `reset`, so the delegate
// can still read which row the cell showed.
void TableView::putAside(std::size_t position) {
    RefPtr<TableViewCell> cell = cellsInUse_[position];
    if (cell == touchedCell_) unhighlight();
    cellsInUse_.erase(cellsInUse_.begin() + static_cast<std::ptrdiff_t>(position));
    cell->removeFromParent(false);
    cell->reset();
    cellsFree_.push_back(cell);
}

void TableView::unhighlight() {
    if (!touchedCell_) return;
    // The member is emptied before the callback, so a nested call finds nothing and the delegate
    // hears of it once.
    RefPtr<TableViewCell> cell = std::move(touchedCell_);
    if (delegate_) delegate_->tableCellUnhighlight(this, cell);
}

}  // namespace engine
