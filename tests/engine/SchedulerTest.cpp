/*
 * Steps the director frame by frame and checks when scheduled callbacks fire and in which order.
 * Callbacks count calls or append names to a vector, which the test compares after a known number
 * of frames. Expected frame numbers rest on a frame of a sixtieth of a second, so one second is 60
 * frames. Much of the code changes the schedule from inside a running callback, where a pass over
 * targets and timers must survive removals, additions and a destroyed node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DirectorFixture.h"
#include "NodeJournal.h"
#include "engine/scene/Node.h"
#include "engine/sched/Scheduler.h"

namespace engine {
namespace {

using Ticker = Journaled<Node>;

class SchedulerTest : public DirectorFixture {
protected:
    // Outlives the nodes, which still write to it when the fixture drops the scene.
    std::vector<std::string> journal;
};

TEST_F(SchedulerTest, IntervalTimesAndDelayCountWholeFrames) {
    struct Case {
        TimerSpec spec;
        int frames;
        std::vector<int> expectedFireFrames;
    };
    // Each spec is interval, number of calls, delay, all times in seconds. A delay replaces the
    // first interval instead of adding to it: with interval 1 and delay 0.25 the first call comes
    // at frame 15 and the next at 15 + 60 = 75. Interval 0 fires on each frame, and a count of 2
    // ends the timer after frame 60 although 200 are stepped.
    const Case cases[] = {
        {{0, TimerSpec::kForever, 0}, 3, {1, 2, 3}},
        {{1.0f, TimerSpec::kForever, 0}, 130, {60, 120}},
        {{0.5f, 2, 0}, 200, {30, 60}},
        {{10.0f, TimerSpec::kForever, 10.0f}, 1300, {600, 1200}},
        {{1.0f, TimerSpec::kForever, 0.25f}, 80, {15, 75}},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        scene->addChild(node);
        std::vector<int> fired;
        int frame = 0;
        node->schedule(
            "t", [&](float) { fired.push_back(frame); }, c.spec);
        for (frame = 1; frame <= c.frames; ++frame) director().stepFrame();
        EXPECT_EQ(fired, c.expectedFireFrames) << "interval " << c.spec.interval;
        // The callback holds references to this round's `fired` and `frame`, so its node has to
        // leave the scene before they go out of scope.
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceWithTheElapsedTime) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<float> elapsed;
    node->scheduleOnce(
        "once", [&](float dt) { elapsed.push_back(dt); }, 1.4f);
    // 1.4 s is 84 frames: after 83 nothing may have fired, and the next one fires with the whole
    // waiting time as its argument, not the length of one frame.
    stepFrames(83);
    EXPECT_TRUE(elapsed.empty());
    stepFrames(1);
    ASSERT_EQ(elapsed.size(), 1u);
    EXPECT_NEAR(elapsed[0], 1.4f, 0.01f);
    stepFrames(200);
    EXPECT_EQ(elapsed.size(), 1u);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, UnschedulingItselfAndOthersFromInsideACallback) {
    Node* node = Node::create();
    scene->addChild(node);
    int first = 0, second = 0;
    node->schedule("first", [&](float) {
        ++first;
        // "first" was scheduled first and so runs first; it drops "second" before its turn in the
        // same pass, which is why `second` stays 0 instead of reaching 1.
        node->unschedule("first");
        node->unschedule("second");
    });
    node->schedule("second", [&](float) { ++second; });
    stepFrames(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // Dropping a key that was never scheduled, or one already gone, does nothing.
    node->unschedule("never-scheduled");
    node->unschedule("first");
    EXPECT_FALSE(node->isScheduled("first"));
    EXPECT_FALSE(node->isScheduled("second"));
}

TEST_F(SchedulerTest, TimersAddedDuringACallbackJoinAfterThePassAtTheEnd) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    std::vector<std::string> order;
    a->schedule("a1", [&](float) {
        order.push_back("a1");
        // Makes the additions happen once, in the first pass; otherwise each frame would add
        // another child.
        if (!a->isScheduled("a3")) {
            a->schedule("a3", [&](float) { order.push_back("a3"); });
            Node* c = Node::create();
            scene->addChild(c);
            c->schedule("c1", [&](float) { order.push_back("c1"); });
            b->schedule("b0", [&](float) { order.push_back("b0"); });
        }
    });
    a->schedule("a2", [&](float) { order.push_back("a2"); });
    b->schedule("b1", [&](float) { order.push_back("b1"); });
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "b1"}));
    order.clear();
    stepFrames(1);
    // Calls are grouped by target, and targets go in the order they were first scheduled. So a3
    // runs after a2 but ahead of b1, b0 follows b1, and c1 comes last because its node joined
    // last.
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "a3", "b1", "b0", "c1"}));
}

TEST_F(SchedulerTest, ReschedulingAKeyReplacesTheTimer) {
    Node* node = Node::create();
    scene->addChild(node);
    int oldCalls = 0, newCalls = 0;
    node->schedule("t", [&](float) { ++oldCalls; });
    // The same key on the same node: the second call takes the first timer's place, so just the
    // new callback runs, once in each of the two frames.
    node->schedule("t", [&](float) { ++newCalls; });
    stepFrames(2);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 2);
}

TEST_F(SchedulerTest, SchedulingTheUpdateAgainReplacesItAndKeepsTheTargetsEntry) {
    // A node whose only schedule is its update, scheduled again (as a node does that schedules
    // its update on every entry into the scene).
    Node* node = Node::create();
    scene->addChild(node);
    Scheduler& scheduler = director().getScheduler();
    int oldCalls = 0, newCalls = 0;
    scheduler.scheduleUpdate(
        node, 0, [&](float) { ++oldCalls; }, false);
    scheduler.scheduleUpdate(
        node, 0, [&](float) { ++newCalls; }, false);
    stepFrames(2);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 2);
    // Pausing works on the target's entry in the scheduler. If replacing the update had dropped
    // that entry, the pause would find nothing to mark and the count would go on to 4.
    node->pause();
    stepFrames(2);
    EXPECT_EQ(newCalls, 2) << "the entry that holds the paused state is the update's own";
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInScheduleOrderBeforeTimers) {
    Ticker* late = Ticker::create(&journal, "late");
    Ticker* early = Ticker::create(&journal, "early");
    Ticker* tie = Ticker::create(&journal, "tie");
    for (Node* node :
         {static_cast<Node*>(late), static_cast<Node*>(early), static_cast<Node*>(tie)}) {
        scene->addChild(node);
    }
    // Scheduled ahead of the updates, yet expected last: a pass runs the updates before the
    // timers.
    late->schedule("timer", [&](float) { journal.push_back("timer"); });
    late->scheduleUpdate(5);
    early->scheduleUpdate(-1);
    // Same priority as `late` but scheduled after it, so it runs second of the two; the lower
    // value -1 goes ahead of both.
    tie->scheduleUpdate(5);
    journal.clear();
    stepFrames(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"early.update", "late.update", "tie.update", "timer"}));
    journal.clear();
    early->unscheduleUpdate();
    stepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.update", "tie.update", "timer"}));
}

TEST_F(SchedulerTest, PausedTargetAndPausedDirectorStandStill) {
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->schedule("t", [&](float) { ++calls; });
    node->pause();
    stepFrames(3);
    EXPECT_EQ(calls, 0);
    // Frames spent paused are not made up for: three frames after resuming give three calls, not
    // six.
    node->resume();
    stepFrames(3);
    EXPECT_EQ(calls, 3);
    director().pause();
    stepFrames(3);
    EXPECT_EQ(calls, 3);
    director().resume();
    stepFrames(1);
    EXPECT_EQ(calls, 4);
}

TEST_F(SchedulerTest, TimerOfANodeOutsideTheSceneWaitsUntilItEnters) {
    Node* node = Node::create();
    // With no parent to hold it, the node needs this reference to live through the frames before
    // it is added; the release at the end balances it.
    node->retain();
    int calls = 0;
    node->schedule("t", [&](float) { ++calls; });
    stepFrames(3);
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    stepFrames(3);
    EXPECT_EQ(calls, 3);
    node->release();
}

TEST_F(SchedulerTest, RemovingTheNodeFromItsOwnTimerIsSafe) {
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->schedule("t", [&](float) {
        ++calls;
        node->removeFromParent();
    });
    // The removal comes in the first frame; the other two would raise the count if the timer had
    // outlived it.
    stepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, ANodeMadeByATimerThatDestroyedItsNodeGetsItsOwnTimers) {
    Node* old = Node::create();
    scene->addChild(old);
    stepFrames(1);  // only the scene holds it now
    int newCalls = 0;
    old->scheduleOnce(
        "swap",
        [&](float) {
            old->removeFromParent();  // destroys it
            Node* fresh = Node::create();
            scene->addChild(fresh);
            // The new node may be given the memory the old one just freed, so its timer must not
            // be taken for one of the old node's. It misses the pass it was added in and fires in
            // the next two frames, hence 2.
            fresh->schedule("tick", [&](float) { ++newCalls; });
        },
        0);
    stepFrames(3);
    EXPECT_EQ(newCalls, 2);
}

}  // namespace
}  // namespace engine
