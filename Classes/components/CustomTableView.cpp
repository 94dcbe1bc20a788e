/*
 * Judges taps by its own time and drift limits while the base table view handles the dragging. The
 * start of a touch is recorded in onTouchBegan(), the latest point in onTouchMoved(), and
 * onTouchEnded() compares the two before passing the touch on. There is one set of begin and end
 * fields for all touches, so a second finger overwrites them.
 */
#include "components/CustomTableView.h"

#include "engine/input/Touch.h"
#include "engine/sched/Clock.h"

namespace {
// The longest touch that is still a tap.
constexpr int64_t kTapMilliseconds = 149;
// A tap drifts strictly less than this in either axis.
constexpr float kTapDrift = 10;
}  // namespace

CustomTableView* CustomTableView::create(engine::TableViewDataSource* dataSource,
                                         engine::Size viewSize, engine::Node* container) {
    auto* view = new CustomTableView();
    view->initWithDataSource(dataSource, viewSize, container);
    view->autorelease();
    return view;
}

bool CustomTableView::onTouchBegan(engine::Touch* touch) {
    beginX = touch->getLocation().x;
    beginY = touch->getLocation().y;
    beginTime = now();
    return TableView::onTouchBegan(touch);
}

void CustomTableView::onTouchMoved(engine::Touch* touch) {
    endX = touch->getLocation().x;
    endY = touch->getLocation().y;
    TableView::onTouchMoved(touch);
}

void CustomTableView::onTouchEnded(engine::Touch* touch) {
    endTime = now();
    if (!isVisible()) return;
    endX = touch->getLocation().x;
    endY = touch->getLocation().y;
    // Touch count and tracking are read before endTouch(), which ends the drag they describe.
    if (isTap() && getTouchCount() == 1 && isTracking(touch)) reportTouchedCell(touch);
    // The tap was judged above; the base only ends the drag.
    endTouch(touch, false);
}

CustomTableView::TimeOfDay CustomTableView::now() {
    const int64_t ms = engine::Clock::instance().timeOfDayMs();
    // Splits the milliseconds into two parts: 12345 ms becomes 12 seconds and 345000 microseconds.
    return {ms / 1000, ms % 1000 * 1000};
}

bool CustomTableView::isTap() const {
    // The microsecond part may be negative: from 1 s 950000 to 2 s 50000 gives 1000 - 900 = 100
    // ms, still a tap.
    const int64_t elapsed = (endTime.seconds - beginTime.seconds) * 1000 +
                            (endTime.microseconds - beginTime.microseconds) / 1000;
    const float dx = beginX - endX;
    const float dy = beginY - endY;
    // The time limit is inclusive and the drift limits are not: 149 ms passes, a drift of exactly
    // 10 fails.
    return elapsed <= kTapMilliseconds && dx > -kTapDrift && dx < kTapDrift && dy > -kTapDrift &&
           dy < kTapDrift;
}

void CustomTableView::reportTouchedCell(const engine::Touch* touch) {
    engine::Vec2 point = getContainer()->convertToNodeSpace(touch->getLocation());
    // In a top-down list the point is lowered by one cell height before the index lookup: y = 250
    // with cells 100 high is looked up at 150.
    if (getVerticalFillOrder() == engine::VerticalFillOrder::TopDown && getDataSource()) {
        point.y -= getDataSource()->cellSize(this).height;
    }
    engine::TableViewCell* cell = cellAtIndex(indexFromOffset(point));
    if (cell && getDelegate()) getDelegate()->tableCellTouched(this, cell);
}
