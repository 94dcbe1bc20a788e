/*
 * Plays simulated touches on a table view and checks which rows its delegate hears. The touch
 * helper sets the clock before the press and again before the release, so a tap's length is chosen
 * by the test and not by real time. One Rows object serves as data source and delegate and
 * collects the touched indices, which the tests compare with the row under the finger.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Harness.h"
#include "components/CustomTableView.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Clock.h"
#include "tests/engine/TouchInput.h"

namespace {

using engine::testing_support::move;
using engine::testing_support::press;
using engine::testing_support::release;

// Three rows of 100 x 50 that hear every delegate call.
class Rows : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    engine::Size cellSize(engine::TableView*) override { return {100, 50}; }
    std::size_t numberOfCells(engine::TableView*) override { return 3; }
    // The index is ignored because the rows look alike; a cell the table no longer shows is
    // reused, and a new one is made just when none is waiting.
    engine::TableViewCell* cellAtIndex(engine::TableView* table, std::size_t) override {
        engine::TableViewCell* cell = table->dequeueCell();
        if (!cell) cell = engine::TableViewCell::create();
        cell->setContentSize({100, 50});
        return cell;
    }
    void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
    }

    std::vector<std::size_t> touched;
};

// A top-down list with a 100 x 200 window at (200, 100): row 0 covers y 250 to 300, row 1
// 200 to 250, row 2 150 to 200, and nothing lies below y 150.
class CustomTableViewTest : public ::testing::Test {
protected:
    // Just before a whole second, so that a tap's times straddle it.
    static constexpr int64_t kStartMs = 1'700'000'000'900;

    void SetUp() override {
        view_ = CustomTableView::create(&rows_, {100, 200});
        view_->setDirection(engine::ScrollDirection::Vertical);
        view_->setPosition(200, 100);
        view_->setDelegate(&rows_);
        view_->setVerticalFillOrder(engine::VerticalFillOrder::TopDown);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(view_);
        view_->reloadData();
        harness_.run(scene);
    }

    // A finger goes down at `at` and lifts `ms` milliseconds later, `drift` away.
    void touch(engine::Vec2 at, int64_t ms, engine::Vec2 drift = {}) {
        engine::Clock::instance().setTimeOfDayMs(kStartMs);
        press(at);
        // Without drift no move is sent, so those cases test a bare press and release.
        if (drift != engine::Vec2()) move(at + drift);
        engine::Clock::instance().setTimeOfDayMs(kStartMs + ms);
        release(at + drift);
    }

    harness::Harness harness_;
    Rows rows_;
    CustomTableView* view_ = nullptr;
};

TEST_F(CustomTableViewTest, ShortNearlyStillTouchIsATap) {
    struct Case {
        int64_t ms;
        engine::Vec2 drift;
        bool tap;
    };
    // A tap takes less than 150 ms and drifts less than 10 on each axis separately: 9.9 on both
    // passes, though the diagonal is about 14. The 149 ms touch runs from .900 into the next
    // second. The 1149 ms one would pass as 149 if whole seconds were dropped.
    const Case cases[] = {
        {0, {0, 0}, true},     {149, {9.9f, 9.9f}, true}, {149, {-9.9f, -9.9f}, true},
        {150, {0, 0}, false},  {1149, {0, 0}, false},     {100, {10, 0}, false},
        {100, {0, 10}, false}, {100, {-10, 0}, false},    {100, {0, -10}, false},
    };
    for (const Case& c : cases) {
        rows_.touched.clear();
        touch({250, 225}, c.ms, c.drift);
        // The wait lets a late report show up before the check, and the list come to rest before
        // the next case aims at row 1 again.
        harness_.seconds(1);
        const std::vector<std::size_t> expected =
            c.tap ? std::vector<std::size_t>{1} : std::vector<std::size_t>{};
        EXPECT_EQ(rows_.touched, expected)
            << c.ms << " ms, drift " << c.drift.x << "," << c.drift.y;
    }
}

TEST_F(CustomTableViewTest, StillTapReachesTheDelegateOnce) {
    touch({250, 275}, 20);
    EXPECT_EQ(rows_.touched, std::vector<std::size_t>{0});
    // The list is not cleared between the taps, so a repeated report of row 0 would show in the
    // next check.
    touch({250, 175}, 20);
    EXPECT_EQ(rows_.touched, (std::vector<std::size_t>{0, 2}));
}

TEST_F(CustomTableViewTest, TapWhileASecondFingerIsDownIsNotReported) {
    engine::Clock::instance().setTimeOfDayMs(kStartMs);
    press({250, 225}, 1);
    // The clock stands still here, so neither finger is refused for its length. The first one
    // lifts 50 below the second's start, well past the drift limit.
    press({260, 275}, 2);
    release({260, 275}, 2);
    EXPECT_TRUE(rows_.touched.empty()) << "the tap of the second finger";
    release({250, 225}, 1);
    EXPECT_TRUE(rows_.touched.empty()) << "the first finger, judged from the second's start";
}

TEST_F(CustomTableViewTest, InvisibleListIgnoresTheEndOfATouch) {
    engine::Clock::instance().setTimeOfDayMs(kStartMs);
    press({250, 225});
    // Twenty units are enough to start a drag, which the release would end if the list were
    // visible.
    move({250, 245});
    ASSERT_TRUE(view_->isDragging());
    view_->setVisible(false);
    release({250, 245});
    EXPECT_TRUE(rows_.touched.empty());
    EXPECT_TRUE(view_->isDragging()) << "the base's end of the drag did not run";
}

TEST_F(CustomTableViewTest, TapBelowTheLastCellReportsNothing) {
    // The point is inside the window, which spans y 100 to 300, but under row 2's lower edge at
    // 150.
    touch({250, 120}, 20);
    EXPECT_TRUE(rows_.touched.empty());
}

}  // namespace
