/*
 * Drives TouchDispatcher through up to 20000 random steps and checks that handlers hear only what
 * they are entitled to. Six checkers claim touches at random and register or unregister one
 * another from inside callbacks, while a standard handler watches for touches that a swallowing
 * checker owns. They share the fixture, which tracks who is registered and who owns what. After
 * each step the dispatcher's touches are compared with the test's own set of fingers. The fixed
 * seed makes a failing run repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {
namespace {

class RandomDispatch;

// A targeted handler that claims at random, sometimes adds or removes handlers from inside its
// callbacks, and checks that it only ever hears what the dispatcher promised.
class Checker : public TargetedTouchHandler {
public:
    Checker(RandomDispatch& world, bool swallows) : world_(world), swallows_(swallows) {}

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override { EXPECT_EQ(owned.count(touch->getId()), 1u); }
    void onTouchEnded(Touch* touch) override { finish(touch); }
    void onTouchCancelled(Touch* touch) override { finish(touch); }

    const bool& swallows() const { return swallows_; }
    // Ids claimed and not yet ended or cancelled; unregistering empties the set.
    std::set<int> owned;
    bool registered = false;
    // Set when the checker is added in the middle of an event; it must not be asked about a touch
    // until that event is over.
    bool joining = false;

private:
    // erase returns 1 only for an owned id, so an end for an unclaimed touch, or a second end,
    // fails here.
    void finish(Touch* touch) {
        EXPECT_TRUE(registered);
        EXPECT_EQ(owned.erase(touch->getId()), 1u);
    }
    RandomDispatch& world_;
    bool swallows_;
};

// Sees what no swallowing handler took.
class Catcher : public StandardTouchHandler {
public:
    explicit Catcher(RandomDispatch& world) : world_(world) {}
    void onTouchesBegan(const std::vector<Touch*>& t) override { check(t); }
    void onTouchesMoved(const std::vector<Touch*>& t) override { check(t); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { check(t); }
    void onTouchesCancelled(const std::vector<Touch*>& t) override { check(t); }

private:
    void check(const std::vector<Touch*>& touches);
    RandomDispatch& world_;
};

class RandomDispatch : public ::testing::Test {
public:
    // Registers or unregisters checker `i`, as a handler or the test would.
    void toggle(int i) {
        Checker& checker = *checkers[static_cast<std::size_t>(i)];
        if (checker.registered) {
            dispatcher.removeTargetedHandler(&checker);
            checker.registered = false;
            // Removal makes the dispatcher forget the claims, so a checker that comes back starts
            // owning nothing.
            checker.owned.clear();
        } else {
            // Priorities are -129, -128 or -127; with six checkers on three values, ties are
            // certain when all are registered.
            dispatcher.addTargetedHandler(&checker, static_cast<int>(lrand48() % 3) - 129,
                                          checker.swallows());
            checker.registered = true;
            checker.joining = dispatching;
        }
    }
    // Whether a registered swallowing checker owns touch `id`.
    bool swallowedByOwner(int id) const {
        return std::any_of(checkers.begin(), checkers.end(), [&](const auto& c) {
            return c->registered && c->swallows() && c->owned.count(id) > 0;
        });
    }

    TouchDispatcher dispatcher;
    std::vector<std::unique_ptr<Checker>> checkers;
    bool dispatching = false;

protected:
    void TearDown() override { AutoreleasePool::instance().drain(); }
};

bool Checker::onTouchBegan(Touch* touch) {
    EXPECT_TRUE(registered);
    EXPECT_FALSE(joining);
    // Checked before the toggle below, which could remove the owner and hide a broken promise.
    EXPECT_FALSE(world_.swallowedByOwner(touch->getId()));
    if (lrand48() % 8 == 0) world_.toggle(static_cast<int>(lrand48() % 6));
    const bool claim = lrand48() % 2 == 0;
    // The toggle may have removed this very checker. It may still return true, but the claim must
    // not be recorded then.
    if (claim && registered) owned.insert(touch->getId());
    return claim;
}

void Catcher::check(const std::vector<Touch*>& touches) {
    for (Touch* touch : touches) EXPECT_FALSE(world_.swallowedByOwner(touch->getId()));
}

TEST_F(RandomDispatch, HandlersHearOnlyWhatTheyClaimedWhileTheyComeAndGo) {
    srand48(2026);
    for (int i = 0; i < 6; ++i) {
        // Checkers 0, 2 and 4 swallow what they claim; 1, 3 and 5 let it pass on.
        checkers.push_back(std::make_unique<Checker>(*this, i % 2 == 0));
        toggle(i);
    }
    Catcher catcher(*this);
    dispatcher.addStandardHandler(&catcher);
    std::set<int> down;
    for (int step = 0; step < 20000 && !HasFailure(); ++step) {
        const int id = static_cast<int>(lrand48() % 4);
        const TouchPoint point{id, {static_cast<float>(lrand48() % 800), 240}};
        const std::span<const TouchPoint> one(&point, 1);
        dispatching = true;
        // Two values in six begin a touch, so several fingers are often down. A begin for a finger
        // already down, or an end for one that is up, is left in on purpose: it changes neither
        // the set nor the dispatcher's count.
        switch (lrand48() % 6) {
            case 0:
            case 1:
                dispatcher.touchesBegan(one);
                down.insert(id);
                break;
            case 2:
                dispatcher.touchesMoved(one);
                break;
            case 3:
                dispatcher.touchesEnded(one);
                down.erase(id);
                break;
            case 4:
                dispatcher.touchesCancelled(one);
                down.erase(id);
                break;
            default:
                // Outside an event a new checker may be asked from the next touch on, so it must
                // not be marked as joining.
                dispatching = false;
                toggle(static_cast<int>(lrand48() % 6));
                break;
        }
        dispatching = false;
        for (const auto& checker : checkers) checker->joining = false;
        ASSERT_EQ(dispatcher.activeTouchCount(), down.size());
        for (int finger = 0; finger < 4; ++finger) {
            ASSERT_EQ(dispatcher.isTouchDown(finger), down.count(finger) == 1) << finger;
        }
    }
    // Each remaining claim must be cancelled through finish, which empties `owned`.
    dispatcher.cancelAllTouches();
    for (const auto& checker : checkers) EXPECT_TRUE(checker->owned.empty());
    // The catcher is local to the test while the dispatcher belongs to the fixture and outlives
    // it.
    dispatcher.removeAllHandlers();
}

}  // namespace
}  // namespace engine
