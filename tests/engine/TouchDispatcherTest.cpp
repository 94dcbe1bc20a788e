/*
 * Pins down the delivery rules of TouchDispatcher one scenario at a time: order by priority,
 * claiming and swallowing, handlers that come and go during an event, cancelling, and the
 * locations a touch remembers. Recorders append a line per call to a shared journal, so one
 * comparison checks both who was called and in what order. Targeted handlers are asked about one
 * touch at a time and hear the rest of a touch only if they claimed it. Standard handlers come
 * after them and get the touches left over together in one call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes "<name> <event> <touch ids>" for every call it gets.
class Recorder : public TargetedTouchHandler, public StandardTouchHandler {
public:
    // `claims` is the answer given to each touch that begins. The journal is held by reference and
    // must outlive the recorder.
    Recorder(std::string name, Journal& journal, bool claims = true)
        : name_(std::move(name)), journal_(journal), claims_(claims) {}

    // The line is written before the hook runs, so lines the hook causes come after it. claims_ is
    // read after the hook, so the recorder must still be alive when the hook returns, even if it
    // removed itself.
    bool onTouchBegan(Touch* touch) override {
        note("began", touch);
        if (onBegan) onBegan(touch);
        return claims_;
    }
    void onTouchMoved(Touch* touch) override { note("moved", touch); }
    void onTouchEnded(Touch* touch) override { note("ended", touch); }
    void onTouchCancelled(Touch* touch) override { note("cancelled", touch); }
    void onTouchesBegan(const std::vector<Touch*>& touches) override { note("began", touches); }
    void onTouchesMoved(const std::vector<Touch*>& touches) override { note("moved", touches); }
    void onTouchesEnded(const std::vector<Touch*>& touches) override { note("ended", touches); }
    void onTouchesCancelled(const std::vector<Touch*>& touches) override {
        note("cancelled", touches);
    }

    // Optional: an empty function is skipped, and assigning nullptr takes the hook off again.
    std::function<void(Touch*)> onBegan;

private:
    // Wraps the single touch in a vector so that targeted and standard calls produce lines of the
    // same form.
    void note(const char* event, Touch* touch) { note(event, std::vector<Touch*>{touch}); }
    void note(const char* event, const std::vector<Touch*>& touches) {
        // Two touches in one call give one line, such as "layer began 1 2".
        std::string line = name_ + " " + event;
        for (Touch* touch : touches) line += " " + std::to_string(touch->getId());
        journal_.push_back(line);
    }

    std::string name_;
    Journal& journal_;
    bool claims_;
};

// A recorder owned by reference counting, as layers are.
class OwnedRecorder : public Ref, public Recorder {
public:
    // `destroyed` belongs to the test and is set by the destructor, so it must outlive the
    // recorder.
    OwnedRecorder(std::string name, Journal& journal, bool& destroyed)
        : Recorder(std::move(name), journal), destroyed_(destroyed) {}
    ~OwnedRecorder() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

class TouchDispatcherTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::instance().drain(); }

    void began(int id, Vec2 at = {}) { touch(&TouchDispatcher::touchesBegan, id, at); }
    void moved(int id, Vec2 at = {}) { touch(&TouchDispatcher::touchesMoved, id, at); }
    void ended(int id, Vec2 at = {}) { touch(&TouchDispatcher::touchesEnded, id, at); }

    // `phase` picks the dispatcher method to call. The span views a local point and is valid only
    // during that call.
    void touch(void (TouchDispatcher::*phase)(std::span<const TouchPoint>), int id, Vec2 at) {
        TouchPoint point{id, at};
        (dispatcher.*phase)(std::span<const TouchPoint>(&point, 1));
    }

    TouchDispatcher dispatcher;
    Journal journal;
};

TEST_F(TouchDispatcherTest, LowerPriorityIsAskedFirstAndTiesGoToTheLatest) {
    Recorder field("field", journal), menu("menu", journal), card("card", journal),
        later("later", journal);
    dispatcher.addTargetedHandler(&field, TouchPriority::Default, false);
    dispatcher.addTargetedHandler(&menu, TouchPriority::Menu, false);
    dispatcher.addTargetedHandler(&card, TouchPriority::Modal, false);
    dispatcher.addTargetedHandler(&later, TouchPriority::Menu, false);
    // Nobody swallows, so the touch passes through the whole list. Of the two handlers at Menu
    // priority, `later` was added last and is asked before `menu`.
    began(1);
    EXPECT_EQ(journal, (Journal{"card began 1", "later began 1", "menu began 1", "field began 1"}));
}

TEST_F(TouchDispatcherTest, SwallowedTouchReachesOnlyItsClaimer) {
    Recorder card("card", journal), menu("menu", journal), layer("layer", journal);
    dispatcher.addTargetedHandler(&card, TouchPriority::Modal, true);
    dispatcher.addTargetedHandler(&menu, TouchPriority::Menu, true);
    dispatcher.addStandardHandler(&layer);
    // The card claims and swallows the touch, so neither the menu nor the layer hears of any phase
    // of it.
    began(1);
    moved(1);
    ended(1);
    EXPECT_EQ(journal, (Journal{"card began 1", "card moved 1", "card ended 1"}));
    EXPECT_EQ(dispatcher.activeTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, DeclinedTouchGoesOnAndItsMovesSkipTheDecliner) {
    Recorder shy("shy", journal, false), menu("menu", journal), layer("layer", journal);
    // Registered as swallowing, but it declines; swallowing takes effect only together with a
    // claim.
    dispatcher.addTargetedHandler(&shy, TouchPriority::Modal, true);
    // Claims without swallowing, so the layer still gets the touch after the menu.
    dispatcher.addTargetedHandler(&menu, TouchPriority::Menu, false);
    dispatcher.addStandardHandler(&layer);
    began(1);
    moved(1);
    EXPECT_EQ(journal, (Journal{"shy began 1", "menu began 1", "layer began 1", "menu moved 1",
                                "layer moved 1"}));
}

TEST_F(TouchDispatcherTest, StandardHandlersGetEveryTouchLeftInOneEvent) {
    Recorder layer("layer", journal);
    dispatcher.addStandardHandler(&layer);
    TouchPoint points[] = {{1, {10, 10}}, {2, {700, 10}}};
    dispatcher.touchesBegan(points);
    EXPECT_EQ(journal, (Journal{"layer began 1 2"}));
}

// Claims only touches on the left half of the window and swallows them.
class LeftHalf : public TargetedTouchHandler {
public:
    // The right half starts at x 400 itself, which is declined.
    bool onTouchBegan(Touch* touch) override { return touch->getLocation().x < 400; }
};

TEST_F(TouchDispatcherTest, SwallowingTakesOnlyTheTouchesItClaims) {
    LeftHalf left;
    Recorder layer("layer", journal);
    dispatcher.addTargetedHandler(&left, TouchPriority::Menu, true);
    dispatcher.addStandardHandler(&layer);
    TouchPoint points[] = {{1, {10, 10}}, {2, {700, 10}}};
    dispatcher.touchesBegan(points);
    // Touch 1 at x 10 stays with its claimer in this phase too, so the layer hears only of touch 2
    // at x 700.
    dispatcher.touchesEnded(points);
    EXPECT_EQ(journal, (Journal{"layer began 2", "layer ended 2"}));
}

TEST_F(TouchDispatcherTest, HandlerRemovingItselfDuringDispatchSurvivesTheCall) {
    bool destroyed = false;
    auto* quitter = new OwnedRecorder("quitter", journal, destroyed);
    Recorder after("after", journal);
    quitter->onBegan = [&](Touch*) {
        // Removal comes first, while the creator's reference still keeps the object alive.
        dispatcher.removeTargetedHandler(quitter);
        quitter->release();  // the creator's reference: only the dispatcher's guard is left
        EXPECT_FALSE(destroyed);
    };
    dispatcher.addTargetedHandler(quitter, TouchPriority::Menu, false);
    dispatcher.addTargetedHandler(&after, TouchPriority::Default, false);
    began(1);
    // The guard must let go by the end of the event; the pool is drained only in TearDown, too
    // late for this check.
    EXPECT_TRUE(destroyed);
    moved(1);
    EXPECT_EQ(journal, (Journal{"quitter began 1", "after began 1", "after moved 1"}));
}

TEST_F(TouchDispatcherTest, HandlerRemovingALaterOneDuringDispatchSkipsIt) {
    Recorder first("first", journal), second("second", journal);
    // `second` was registered when the event started and comes after `first` in order, so it is
    // removed just before its turn.
    first.onBegan = [&](Touch*) { dispatcher.removeTargetedHandler(&second); };
    dispatcher.addTargetedHandler(&first, TouchPriority::Modal, false);
    dispatcher.addTargetedHandler(&second, TouchPriority::Menu, false);
    began(1);
    EXPECT_EQ(journal, (Journal{"first began 1"}));
    EXPECT_FALSE(dispatcher.hasTargetedHandler(&second));
}

TEST_F(TouchDispatcherTest, HandlerAddedDuringDispatchJoinsWithTheNextEvent) {
    Recorder opener("opener", journal), card("card", journal);
    opener.onBegan = [&](Touch*) {
        // The card's priority would put it ahead of the opener. It counts as registered at once,
        // yet hears nothing of touch 1, not even its end.
        dispatcher.addTargetedHandler(&card, TouchPriority::Modal, true);
        EXPECT_TRUE(dispatcher.hasTargetedHandler(&card));
    };
    dispatcher.addTargetedHandler(&opener, TouchPriority::Default, false);
    began(1);
    ended(1);
    // Without this the second touch could add the card again. The card now claims and swallows
    // touch 2, so the opener is not asked.
    opener.onBegan = nullptr;
    began(2);
    EXPECT_EQ(journal, (Journal{"opener began 1", "opener ended 1", "card began 2"}));
}

TEST_F(TouchDispatcherTest, RemovedHandlerForgetsItsClaims) {
    Recorder menu("menu", journal);
    dispatcher.addTargetedHandler(&menu, TouchPriority::Menu, true);
    began(1);
    dispatcher.removeTargetedHandler(&menu);
    // The same object returns, but the claim on touch 1 belonged to its earlier registration, so
    // the end below must not reach it.
    dispatcher.addTargetedHandler(&menu, TouchPriority::Menu, true);
    ended(1);
    EXPECT_EQ(journal, (Journal{"menu began 1"}));
}

TEST_F(TouchDispatcherTest, CancellingReachesClaimersAndStandardHandlers) {
    Recorder menu("menu", journal), layer("layer", journal), idle("idle", journal, false);
    dispatcher.addTargetedHandler(&menu, TouchPriority::Menu, false);
    dispatcher.addTargetedHandler(&idle, TouchPriority::Default, false);
    dispatcher.addStandardHandler(&layer);
    began(1);
    // Leaves only the cancel lines to compare. `idle` declined the touch and so is not told of its
    // cancelling.
    journal.clear();
    dispatcher.cancelAllTouches();
    EXPECT_EQ(journal, (Journal{"menu cancelled 1", "layer cancelled 1"}));
    EXPECT_EQ(dispatcher.activeTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, UnknownAndDuplicateTouchesAreIgnored) {
    Recorder layer("layer", journal);
    dispatcher.addStandardHandler(&layer);
    // Touch 7 never began, so its move and end have nothing to act on; a repeated begin of touch 1
    // adds neither a call nor a count.
    moved(7);
    ended(7);
    began(1);
    began(1);
    EXPECT_EQ(journal, (Journal{"layer began 1"}));
    EXPECT_EQ(dispatcher.activeTouchCount(), 1u);
}

TEST_F(TouchDispatcherTest, DisabledDispatcherDropsEvents) {
    Recorder layer("layer", journal);
    dispatcher.addStandardHandler(&layer);
    dispatcher.setEnabled(false);
    began(1);
    EXPECT_TRUE(journal.empty());
    // A dropped begin must not be counted as a finger down either.
    EXPECT_EQ(dispatcher.activeTouchCount(), 0u);
}

// Keeps the touch it was given so its locations can be read after the gesture.
class Keeper : public TargetedTouchHandler {
public:
    bool onTouchBegan(Touch* touch) override {
        kept = touch;
        return true;
    }
    // Holds a reference of its own, so the touch can be read after the dispatcher has let go of
    // it.
    RefPtr<Touch> kept;
};

TEST_F(TouchDispatcherTest, TouchKnowsItsStartPreviousAndCurrentLocation) {
    Keeper keeper;
    dispatcher.addTargetedHandler(&keeper, TouchPriority::Default, true);
    began(3, {10, 20});
    moved(3, {15, 22});
    moved(3, {40, 30});
    ASSERT_TRUE(keeper.kept);
    EXPECT_EQ(keeper.kept->getId(), 3);
    EXPECT_EQ(keeper.kept->getStartLocation(), Vec2(10, 20));
    EXPECT_EQ(keeper.kept->getPreviousLocation(), Vec2(15, 22));
    EXPECT_EQ(keeper.kept->getLocation(), Vec2(40, 30));
    // The delta is current minus previous: (40 - 15, 30 - 22) = (25, 8). The start stays at (10,
    // 20) whatever moves follow.
    EXPECT_EQ(keeper.kept->getDelta(), Vec2(25, 8));
    EXPECT_TRUE(keeper.kept->isDown());
    ended(3, {40, 30});
    // The kept touch is the dispatcher's own object, so the end of the gesture shows on it.
    EXPECT_FALSE(keeper.kept->isDown());
}

}  // namespace
}  // namespace engine
