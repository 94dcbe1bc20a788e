/*
 * Feeds made-up touches, mouse events and frames to a scroll view and checks its content offset.
 * The offset is where the content's lower left corner lies relative to the window's, with y
 * pointing up: 0 shows the bottom end of the content and -900 the top end. Touch moves change the
 * offset at once, while gliding, springing back and animated moves need stepped frames.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlEvents.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/TouchInput.h"

namespace engine {
namespace {

using namespace testing_support;

class CountingDelegate : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    int scrolls = 0;
};

// A vertical 100 x 100 window at (200, 100) onto content 100 x 1000 tall.
class ScrollViewTest : public TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        view = ScrollView::create({100, 100});
        view->setPosition(200, 100);
        view->setDirection(ScrollDirection::Vertical);
        view->setContainerSize({100, 1000});
        // The view is given the address of the fixture's own delegate, so one count covers the
        // whole test.
        view->setDelegate(&delegate);
        scene->addChild(view);
    }

    // Drags one finger from (250, 150) in `steps` equal moves of `step`.
    void drag(Vec2 step, int steps) {
        Vec2 at{250, 150};
        press(at);
        // The finger lifts where the last move left it: four moves of (0, -5) end at (250, 130),
        // so the release adds no distance.
        for (int i = 0; i < steps; ++i) move(at += step);
        release(at);
    }

    ScrollView* view = nullptr;
    CountingDelegate delegate;
};

TEST_F(ScrollViewTest, ContentShorterThanTheViewSitsAtTheTopAndTallerContentHasRoom) {
    // 100 of window less 1000 of content gives -900. Content 40 tall leaves 100 - 40 = 60 free
    // below it, and both limits take that value, which pins it to the top.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -900));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    view->setContainerSize({100, 40});
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, 60));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 60));
}

TEST_F(ScrollViewTest, DragMovesTheContentOnlyAlongItsDirection) {
    press({250, 150});
    move({270, 120});
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -30));
    EXPECT_GT(delegate.scrolls, 0);
    view->setDirection(ScrollDirection::Both);
    view->setContainerSize({1000, 1000});
    move({260, 110});
    // The last move is (-10, -10) and adds to (0, -30). The 20 to the right made while the view
    // was vertical is not applied afterwards.
    EXPECT_EQ(view->getContentOffset(), Vec2(-10, -40));
}

TEST_F(ScrollViewTest, ReleasedDragGlidesOnSlowsDownAndStops) {
    drag({0, -5}, 4);
    EXPECT_FALSE(view->isDragging());
    const float released = view->getContentOffset().y;
    EXPECT_EQ(released, -20);
    stepFrames(6);
    const float gliding = view->getContentOffset().y;
    EXPECT_LT(gliding, released);
    // Three seconds are enough for the glide to die out by itself; staying above -900 shows that
    // friction stopped it and not the end of the content.
    stepFrames(180);
    EXPECT_FALSE(view->isMoving());
    const float stopped = view->getContentOffset().y;
    EXPECT_LT(stopped, gliding);
    EXPECT_GT(stopped, -900);
    EXPECT_LT(released - gliding, 60) << "it slows down: the first 0.1 s covers a small part";
}

TEST_F(ScrollViewTest, ContentPulledPastAnEndFollowsAtHalfSpeedAndSpringsBack) {
    drag({0, 20}, 3);
    // The finger travels 60 upwards from the limit at 0, and half of that is applied.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 30));
    stepFrames(60);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_FALSE(view->isMoving());
}

TEST_F(ScrollViewTest, DraggingBackAndForthPastAnEndDoesNotCreep) {
    press({250, 150});
    for (int round = 0; round < 20; ++round) {
        // A move of 40 past the end shows as 20; the next one, 80 back, must end at -40. Halving
        // that whole move because it began past the end would give 20 - 40 = -20, and the error
        // would grow each round.
        move({250, 190});
        move({250, 110});
    }
    move({250, 150});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    move({250, 100});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -50));
}

TEST_F(ScrollViewTest, ViewThatDoesNotBounceStopsAtItsEnds) {
    view->setBounceable(false);
    drag({0, 20}, 3);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    // Without bouncing, an offset set from code is held to the limits as well, not just a drag.
    view->setContentOffset({0, -2000});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -900));
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAfterAnEasing) {
    view->setContentOffset({0, -300}, true);
    EXPECT_TRUE(view->isMoving());
    // Three frames in, the offset is strictly between start and goal; after twelve, a fifth of a
    // second, it is exactly at the goal.
    stepFrames(3);
    EXPECT_LT(view->getContentOffset().y, 0);
    EXPECT_GT(view->getContentOffset().y, -300);
    stepFrames(9);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
}

TEST_F(ScrollViewTest, TouchesOutsideTheWindowOrOnAHiddenViewAreNotClaimed) {
    EXPECT_EQ(view->getTouchPriority(), TouchPriority::Menu);
    EXPECT_TRUE(view->isSwallowsTouches());
    press({250, 250});
    EXPECT_EQ(view->getTouchCount(), 0u);
    release({250, 250});
    // Hides the scene, not the view, so the view has to take its ancestors' visibility into
    // account before it claims a touch.
    scene->setVisible(false);
    press({250, 150});
    EXPECT_EQ(view->getTouchCount(), 0u);
}

TEST_F(ScrollViewTest, MouseWheelScrollsTheViewUnderThePointerWithinItsLimits) {
    view->setContentOffset({0, -400});
    SdlEvents events({&touches(), nullptr, nullptr, {}, {}}, {800, 480});
    auto pointAt = [&](int x, int yDown) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = x;
        motion.motion.y = yDown;
        events.handle(motion);
    };
    auto wheel = [&](float steps) {
        SDL_Event turn{};
        turn.type = SDL_MOUSEWHEEL;
        turn.wheel.preciseY = steps;
        events.handle(turn);
    };
    // SDL counts y from the top of the 480 high window, so 480 - 150 is the view's middle at y
    // 150. The wheel events below carry no position; the last motion decides which view turns.
    pointAt(250, 480 - 150);
    wheel(2);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -400 - 2 * ScrollView::kWheelStep));
    // Far more than the way back, so the offset stops at the limit 0.
    wheel(-100);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    pointAt(50, 50);
    wheel(3);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    // Scrolling by wheel must leave no touch behind in the dispatcher.
    EXPECT_EQ(touches().activeTouchCount(), 0u);
}

TEST_F(ScrollViewTest, ContentIsDrawnClippedToTheWindow) {
    view->getContainer()->addChild(LayerColor::create({255, 0, 0, 255}, 100, 1000));
    scene->addChild(LayerColor::create({0, 0, 255, 255}, 10, 10));
    stepFrames(1);
    const auto& batches = Director::getInstance().getRenderQueue().batches();
    // The second layer lies outside the view, so it cannot share the clipped batch, and the clip
    // must not carry over to it.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_TRUE(batches[0].clipped);
    EXPECT_EQ(batches[0].clip, Rect(200, 100, 100, 100));
    EXPECT_FALSE(batches[1].clipped);
}

}  // namespace
}  // namespace engine
