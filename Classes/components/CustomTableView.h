#pragma once

#include <cstdint>

#include "engine/ui/TableView.h"

// The scrolling list of the shop and the player info screen: the engine's table view with a
// more tolerant tap. A touch of one finger that lifts within 149 ms, having drifted less than
// 10 points either way, reports the cell under it to the delegate once.
class CustomTableView : public engine::TableView {
public:
    // A new autoreleased list sized for `dataSource`; the caller sets its direction, position,
    // delegate and fill order, adds it and reloads it.
    static CustomTableView* create(engine::TableViewDataSource* dataSource, engine::Size viewSize,
                                   engine::Node* container = nullptr);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    // A time of day in whole seconds and microseconds.
    struct TimeOfDay {
        int64_t seconds = 0;
        int64_t microseconds = 0;
    };

    CustomTableView() = default;

    // The engine clock's time of day, which tests can set.
    [[nodiscard]] static TimeOfDay now();
    // Whether the touch that just ended counts as a tap.
    [[nodiscard]] bool isTap() const;
    // Tells the delegate of the cell under the touch, if any.
    void reportTouchedCell(const engine::Touch* touch);

    float beginX = 0;
    float beginY = 0;
    float endX = 0;
    float endY = 0;
    TimeOfDay beginTime;
    TimeOfDay endTime;
};
