/*
 * Drags and taps a carousel menu and checks where its row comes to rest, which item is centred and
 * which callbacks run. The fixture keeps two records: activated_ grows when an item's own callback
 * runs, settled_ when the page reports its centre item. After a drag the row glides over several
 * frames, so the tests step the harness before they look at the resting place; immediate centring
 * needs no frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "components/MenuPage.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/engine/TouchInput.h"

namespace {

using engine::testing_support::move;
using engine::testing_support::press;
using engine::testing_support::release;

constexpr float kItemWidth = 100;
constexpr float kPadding = 100;

// Three 100-unit items 200 units apart on a window-wide carousel at the window centre, the
// middle one (tag 1) centred: on screen the items stand at x 200, 400 and 600, y 240.
class MenuPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<engine::MenuItem*> items;
        for (int tag = 0; tag < 3; ++tag) {
            // The tag is captured by value, so each item still reports its own number once the
            // loop is over.
            engine::MenuItem* item = engine::MenuItem::create(
                [this, tag](engine::MenuItem*) { activated_.push_back(tag); });
            item->setContentSize({kItemWidth, kItemWidth});
            item->setTag(tag);
            items.push_back(item);
        }
        page_ = MenuPage::createWithArray(items);
        page_->alignItemsHorizontallyWithPadding(kPadding);
        page_->setCenterItemByTag(1, true);
        // Immediate centring reports through this callback, so setting it any earlier would leave
        // a 1 in settled_ at the start of each test.
        page_->setItemChangeCallback(
            [this](engine::MenuItem* item) { settled_.push_back(item->getTag()); });
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(page_);
        harness_.run(scene);
    }

    // The carousel's x, which is 400 minus the centred item's x once the row is still.
    [[nodiscard]] float menuX() const { return page_->getPositionX(); }
    // Gives null when no child has the tag or the child is not a menu item.
    [[nodiscard]] engine::MenuItem* item(int tag) const {
        return dynamic_cast<engine::MenuItem*>(page_->getChildByTag(tag));
    }

    harness::Harness harness_;
    MenuPage* page_ = nullptr;
    std::vector<int> activated_;
    std::vector<int> settled_;
};

TEST_F(MenuPageTest, OpensWithTheChosenItemCentredAndSelected) {
    EXPECT_FLOAT_EQ(menuX(), 400);
    EXPECT_EQ(page_->getCenterItem(), item(1));
    EXPECT_EQ(page_->getSelectedItem(), item(1));
    EXPECT_TRUE(item(1)->isSelected());
    EXPECT_TRUE(settled_.empty()) << "the callback was set after the centring";
}

TEST_F(MenuPageTest, TapAnywhereInTheBandActivatesTheCentredItem) {
    // On the right-hand item, on empty band far left, and at the band's top-right corner.
    for (engine::Vec2 at :
         {engine::Vec2(600, 240), engine::Vec2(110, 110), engine::Vec2(800, 340)}) {
        activated_.clear();
        harness_.tap(at);
        EXPECT_EQ(activated_, std::vector<int>{1}) << at.x << "," << at.y;
        // Longer than the glide of about half a second, so the next tap meets a menu at rest.
        harness_.seconds(0.6);
    }
}

TEST_F(MenuPageTest, TouchOutsideTheBandIsDeclined) {
    // The points lie just past the band's lower, upper and left edges; the test above has taps at
    // y 110 and 340 accepted.
    for (engine::Vec2 at : {engine::Vec2(400, 99), engine::Vec2(400, 341), engine::Vec2(99, 240)}) {
        harness_.tap(at);
    }
    EXPECT_TRUE(activated_.empty());
    EXPECT_EQ(page_->getState(), engine::Menu::State::Waiting);
}

TEST_F(MenuPageTest, ThirtyOutAndBackIsStillATap) {
    press({400, 240});
    move({430, 240});
    EXPECT_FALSE(item(1)->isSelected()) << "a drag shows the centre item unselected";
    // The distance at the release decides, not the farthest point reached: 430 is 30 from the
    // press, 409 is 9.
    move({409, 240});
    EXPECT_TRUE(activated_.empty());
    release({409, 240});
    EXPECT_EQ(activated_, std::vector<int>{1});
    harness_.seconds(0.6);
    EXPECT_FLOAT_EQ(menuX(), 400) << "the row glides back to the centred item";
}

TEST_F(MenuPageTest, TouchEndingMoreThanTenAwayIsADrag) {
    press({400, 240});
    // Eleven units from the press, against the nine that still make a tap in the test above.
    move({411, 240});
    release({411, 240});
    EXPECT_TRUE(activated_.empty());
}

TEST_F(MenuPageTest, DragBetweenTwoItemsGlidesToTheNearerAndReportsOnceAtTheEnd) {
    press({400, 240});
    move({350, 240});
    move({290, 240});
    release({290, 240});
    // The row moved 110 left: the items stand at 90, 290 and 490; the right one is nearer.
    EXPECT_EQ(page_->getCenterItem(), item(2));
    // The glide takes about 30 frames, so 29 stop just short of its end and three more pass it.
    harness_.frames(29);
    EXPECT_TRUE(settled_.empty()) << "nothing is reported while the row glides";
    harness_.frames(3);
    EXPECT_EQ(settled_, std::vector<int>{2});
    // Item 2 stands 200 to the right of the middle one, so the carousel rests at 400 - 200 = 200.
    EXPECT_FLOAT_EQ(menuX(), 200);
    EXPECT_EQ(page_->getSelectedItem(), item(2));
    EXPECT_TRUE(item(2)->isSelected());
    EXPECT_FALSE(item(1)->isSelected());
    // A further second at rest would bring out a second report if there were one.
    harness_.seconds(1);
    EXPECT_EQ(settled_, std::vector<int>{2});
}

TEST_F(MenuPageTest, ImmediateCentringReportsBeforeItReturns) {
    page_->setCenterItemByTag(0, true);
    EXPECT_EQ(settled_, std::vector<int>{0});
    // Item 0 stands 200 to the left of the middle one, which puts the carousel at 400 + 200, with
    // no frame run.
    EXPECT_FLOAT_EQ(menuX(), 600);
    page_->setCenterItemByTag(7, true);
    EXPECT_EQ(settled_, std::vector<int>{0}) << "no child has tag 7";
}

TEST_F(MenuPageTest, DisabledItemCanBeCentredButDoesNothing) {
    item(2)->setEnabled(false);
    // Disabling an item leaves centring and reporting as they are; it takes away the selected look
    // and the activation.
    page_->setCenterItemByTag(2, true);
    EXPECT_EQ(settled_, std::vector<int>{2});
    EXPECT_EQ(page_->getSelectedItem(), item(2));
    EXPECT_FALSE(item(2)->isSelected()) << "a disabled item keeps its disabled look";
    harness_.tap({400, 240});
    EXPECT_TRUE(activated_.empty());
}

TEST_F(MenuPageTest, DecorationsHideWhileMovingAndThreeComeBack) {
    std::vector<engine::Node*> lights;
    for (int i = 0; i < 4; ++i) {
        lights.push_back(engine::Node::create());
        harness_.scene()->addChild(lights.back());
    }
    page_->setLightEffect(lights[0], lights[1], lights[2], lights[3]);
    press({400, 240});
    // Twenty units make this a drag. After the release item 1 is still the nearest, so the row
    // glides back to it and the decorations return at its end.
    move({380, 240});
    for (engine::Node* light : lights) EXPECT_FALSE(light->isVisible());
    release({380, 240});
    harness_.seconds(0.6);
    EXPECT_TRUE(lights[0]->isVisible());
    EXPECT_TRUE(lights[1]->isVisible());
    EXPECT_TRUE(lights[2]->isVisible());
    EXPECT_FALSE(lights[3]->isVisible()) << "the fourth is its owner's to show";
}

TEST_F(MenuPageTest, NewTouchStopsTheGlide) {
    press({400, 240});
    move({300, 240});
    release({300, 240});
    // Ten frames leave the row in the middle of its glide; the 40 after the new press would carry
    // it to the end if it were still moving.
    harness_.frames(10);
    const float stoppedAt = menuX();
    press({400, 240});
    harness_.frames(40);
    EXPECT_FLOAT_EQ(menuX(), stoppedAt);
    EXPECT_TRUE(settled_.empty());
    release({400, 240});
}

TEST_F(MenuPageTest, EventsWhileNotTrackingAreLoggedAndHandled) {
    // Pointers to members let one loop send each event with no touch begun before it, so the page
    // is still in its waiting state.
    struct Case {
        void (MenuPage::*event)(engine::Touch*);
        const char* line;
    };
    const Case cases[] = {
        {&MenuPage::onTouchMoved, "[MenuPage ccTouchMoved] -- invalid state"},
        {&MenuPage::onTouchEnded, "[MenuPage ccTouchEnded] -- invalid state"},
        {&MenuPage::onTouchCancelled, "[MenuPage ccTouchCancelled] -- invalid state"},
    };
    engine::Touch* touch = engine::Touch::create(9, {400, 240});
    for (const Case& c : cases) {
        // Cleared for each case, so that a line logged by an earlier one cannot satisfy the check.
        engine::Log::clear();
        (page_->*c.event)(touch);
        EXPECT_TRUE(engine::Log::contains(c.line)) << c.line;
        EXPECT_EQ(page_->getState(), engine::Menu::State::Waiting);
    }
}

}  // namespace
