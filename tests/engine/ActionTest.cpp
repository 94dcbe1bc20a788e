/*
 * Drives actions on nodes frame by frame and checks the state they leave behind. The fixture
 * supplies a director and a scene, and time moves only when a test steps it, at 60 frames a
 * second, so a duration turns into an exact frame count: 0.5 s is 30 frames. The tests go from
 * single actions to nested ones, then to reversal, tags and callbacks that alter the node under
 * them. The last ones cover how long actions and nodes keep each other alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DirectorFixture.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// The tolerance absorbs the rounding that builds up when float time steps are added together.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Adds one empty node to the fixture's scene. The base SetUp has to run first, since it prepares
// the scene used here; the scene then owns the node.
class ActionTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    Node* node = nullptr;
};

TEST_F(ActionTest, IntervalActionsReachTheirEndAfterTheirDuration) {
    node->setPosition(10, 10);
    node->runAction(MoveTo::create(1, {70, 10}));
    stepFrames(30);
    // Halfway through the second, the node has covered 30 of its 60 units: 10 + 30 = 40.
    expectNear(node->getPosition(), {40, 10});
    stepFrames(30);
    expectNear(node->getPosition(), {70, 10});
    // A finished action is removed from its node in the frame that completes it.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, EachActionSetsItsProperty) {
    node->setPosition(100, 100);
    node->setRotation(350);
    node->setOpacity(200);
    // The four run side by side for 30 frames, so after 15 each is at its midpoint: opacity 200 to
    // 100 gives 150, scale 1 to 2 gives 1.5.
    node->runAction(Spawn::create(MoveBy::create(0.5f, {10, -10}), ScaleTo::create(0.5f, 2, 3),
                                  RotateTo::create(0.5f, 10), FadeTo::create(0.5f, 100)));
    stepFrames(15);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 360, 1e-3f);  // the short way round
    EXPECT_EQ(node->getOpacity(), 150);
    stepFrames(15);
    expectNear(node->getPosition(), {110, 90});
    EXPECT_NEAR(node->getScaleY(), 3, 1e-3f);
    // From 350 to 10 the short way is +20 degrees, and the result stays at 370 instead of being
    // wrapped to 10.
    EXPECT_NEAR(node->getRotation(), 370, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 100);
}

TEST_F(ActionTest, FadeInStartsTransparentAndFadeOutStartsOpaque) {
    node->setOpacity(255);
    node->runAction(FadeIn::create(1));
    stepFrames(15);
    // A quarter of 255 is 63.75. The fade starts from 0 although the node was opaque when it
    // began.
    EXPECT_NEAR(node->getOpacity(), 64, 1);
    stepFrames(45);
    EXPECT_EQ(node->getOpacity(), 255);
    // Set low on purpose: FadeOut ignores it and starts from 255, so the midpoint is about 128 and
    // not 5.
    node->setOpacity(10);
    node->runAction(FadeOut::create(1));
    stepFrames(30);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
}

TEST_F(ActionTest, JumpHopsAndLandsOnTheDisplacement) {
    // Two hops share the second, 30 frames each. The height of 10 is reached in the middle of a
    // hop, and x grows evenly all the while.
    node->runAction(JumpBy::create(1, {100, 0}, 10, 2));
    stepFrames(15);  // the top of the first hop
    expectNear(node->getPosition(), {25, 10});
    stepFrames(15);  // between the two hops
    expectNear(node->getPosition(), {50, 0});
    stepFrames(30);
    expectNear(node->getPosition(), {100, 0});
}

TEST_F(ActionTest, BlinkTogglesEndsAsItBeganAndLeavesAStoppedNodeAlone) {
    node->runAction(Blink::create(1, 2));
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        // Two blinks in 60 frames make four phases of 15. Looking after 14 frames reads each phase
        // just before it flips.
        stepFrames(14);
        seen.push_back(node->isVisible());
        stepFrames(1);
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(node->isVisible());
    // Hidden and then stopped (a warning bar put away mid-blink), the node stays hidden.
    node->runAction(Blink::create(1, 3));
    // Three blinks give phases of 10 frames, hidden first, so at frame 12 the node is showing and
    // the next line really hides it.
    stepFrames(12);
    node->setVisible(false);
    node->stopAllActions();
    stepFrames(1);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionTest, SequenceRunsInstantsInTheFrameThePreviousActionEnds) {
    std::vector<std::string> journal;
    // Passed by address to the callback below, so it has to live until the sequence has run.
    int data = 42;
    // CallFunc takes a callback with no argument, with the node, or with the node and a data
    // pointer; all three forms are used in a row.
    node->runAction(Sequence::create(
        MoveBy::create(0.5f, {30, 0}), CallFunc::create([&] { journal.push_back("plain"); }),
        CallFunc::create([&](Node* n) { journal.push_back(n == node ? "node" : "other"); }),
        CallFunc::create(
            [&](Node*, void* d) { journal.push_back(std::to_string(*static_cast<int*>(d))); },
            &data),
        Hide::create(), DelayTime::create(0.5f), Show::create()));
    stepFrames(29);
    EXPECT_TRUE(journal.empty());
    stepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"plain", "node", "42"}));
    // Hide runs in the same frame as the three callbacks, right after the move ends, while the
    // delay then takes another 30 frames.
    EXPECT_FALSE(node->isVisible());
    stepFrames(30);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatAndRepeatForever) {
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })), 3));
    // Three rounds of 15 frames end at frame 45. The frames left over show that no fourth round
    // starts.
    stepFrames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    node->setRotation(0);
    auto* swing = RepeatForever::create(
        Sequence::create(RotateTo::create(0.3f, -30), RotateTo::create(0.3f, 30)));
    node->runAction(swing);
    stepFrames(18);
    EXPECT_NEAR(node->getRotation(), -30, 1e-2f);
    stepFrames(18);
    EXPECT_NEAR(node->getRotation(), 30, 1e-2f);
    // Five more full swings of 36 frames end at +30 again. The tolerance is wider because small
    // timing errors can add up over the rounds.
    stepFrames(18 * 10);
    EXPECT_NEAR(node->getRotation(), 30, 0.1f);
    EXPECT_FALSE(swing->isDone());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, NestedSpawnAndSequenceKeepTheirTimes) {
    // Fade out and spin while shrinking; swap halfway; then fade in and grow back at once.
    int swappedAtFrame = 0;
    int frame = 0;
    node->setScale(1);
    node->runAction(Spawn::create(
        FadeOut::create(0.6f), RotateBy::create(0.6f, 360),
        Sequence::create(ScaleTo::create(0.6f, 0.1f),
                         CallFunc::create([&] { swappedAtFrame = frame; }),
                         Spawn::create(FadeIn::create(0.6f), ScaleTo::create(0.01f, 1.0f)))));
    // Stepped one at a time so that the callback can note the frame it runs in.
    for (frame = 1; frame <= 36; ++frame) director().stepFrame();
    EXPECT_EQ(swappedAtFrame, 36);
    EXPECT_NEAR(node->getRotation(), 360, 1e-2f);
    // The inner spawn begins at frame 36 with no time left over, so the scale has not grown yet.
    EXPECT_NEAR(node->getScale(), 0.1f, 1e-3f);
    stepFrames(1);
    EXPECT_NEAR(node->getScale(), 1.0f, 1e-3f);  // the 0.01 s scale is over within a frame
    // A spawn lasts as long as its longest branch: the fade keeps it going until frame 72, which
    // is 36 + 1 + 35.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stepFrames(35);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, InstantsRepeatedAndSpawnedRunInOneFrame) {
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    node->runAction(Spawn::create(Hide::create(), CallFunc::create([&] { ++calls; })));
    stepFrames(1);
    // Four calls from the repeat and one from the spawn, all in one step, since instants take up
    // no time.
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ReverseOfRelativeActionsUndoesThem) {
    node->setPosition(50, 50);
    node->setScale(1);
    auto* grow = ScaleBy::create(0.3f, 1.2f);
    auto* hop = JumpBy::create(0.2f, {10, 5}, 4, 1);
    // In frames the parts last 18, 18, 12, 12, 12, 6 and 6. The steps below stop after the growth
    // and then at the very end.
    node->runAction(Sequence::create(
        grow, grow->reverse(), MoveBy::create(0.2f, {20, 0})->reverse(), hop, hop->reverse(),
        FadeOut::create(0.1f)->reverse(), RotateBy::create(0.1f, 45)->reverse()));
    stepFrames(18);
    EXPECT_NEAR(node->getScale(), 1.2f, 1e-3f);
    stepFrames(18 + 12 + 24 + 12);
    EXPECT_NEAR(node->getScale(), 1, 1e-3f);
    // The reversed move takes 20 from 50, and the hop and its reverse cancel out.
    expectNear(node->getPosition(), {30, 50});
    // FadeOut reversed is a fade in, so it ends opaque.
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NEAR(node->getRotation(), -45, 1e-3f);
}

TEST_F(ActionTest, AbsoluteActionsHaveNoReverse) {
    // An absolute target says nothing about where the node started, so there is no way back to
    // build, and the result is null.
    EXPECT_EQ(MoveTo::create(1, {1, 1})->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(RotateTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(JumpTo::create(1, {1, 1}, 1, 1)->reverse(), nullptr);
    EXPECT_EQ(FadeTo::create(1, 9)->reverse(), nullptr);
    // One part without a reverse is enough to leave the whole sequence without one.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 1}), MoveTo::create(1, {0, 0}))->reverse(),
              nullptr);
    EXPECT_TRUE(Log::contains("has no reverse"));
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    auto* move = MoveBy::create(1, {60, 0});
    move->setTag(7);
    node->runAction(move);
    node->runAction(RotateBy::create(1, 90));
    EXPECT_EQ(node->getActionByTag(7), move);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    stepFrames(30);
    node->stopActionByTag(7);
    // No action carries tag 8, so this must change nothing.
    node->stopActionByTag(8);
    stepFrames(30);
    // Stopped at half of 60 units, the node stays at 30, while the untagged rotation runs on to
    // 90.
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 90, 1e-3f);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
}

TEST_F(ActionTest, IsDoneTurnsTrueAtTheEnd) {
    // The test holds its own reference, because the node drops the action when it ends and
    // isDone() is read after that.
    RefPtr<Action> scale = ScaleBy::create(0.3f, 1.2f);
    node->runAction(scale);
    stepFrames(17);
    EXPECT_FALSE(scale->isDone());
    stepFrames(1);
    EXPECT_TRUE(scale->isDone());
    // A finished action lets go of its target.
    EXPECT_EQ(scale->getTarget(), nullptr);
}

TEST_F(ActionTest, CallbackMayStopAllActionsAndRemoveTheNode) {
    int after = 0;
    node->runAction(Sequence::create(CallFunc::create([&](Node* n) {
                                         n->stopAllActions();
                                         n->removeFromParent();
                                     }),
                                     CallFunc::create([&] { ++after; })));
    node->runAction(MoveBy::create(1, {10, 0}));
    stepFrames(3);
    // The second callback would have run in the same frame, so the sequence has to notice that it
    // was stopped partway through.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, ActionsAddedByACallbackStartNextFrame) {
    node->runAction(CallFunc::create([&](Node* n) {
        // The new move lasts exactly one frame. Were it stepped in the frame that added it, x
        // would already be 6 at the first check.
        n->runAction(MoveBy::create(1.0f / 60, {6, 0}));
    }));
    stepFrames(1);
    EXPECT_EQ(node->getPositionX(), 0);
    stepFrames(1);
    EXPECT_NEAR(node->getPositionX(), 6, 1e-3f);
}

TEST_F(ActionTest, CatmullRomPassesThroughEveryPoint) {
    const std::vector<Vec2> points{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    node->runAction(CatmullRomTo::create(3, points));
    for (const Vec2& point : {points[1], points[2], points[3]}) {
        // Four points make three stretches, so each takes one of the three seconds and ends on a
        // point.
        stepFrames(60);
        expectNear(node->getPosition(), point, 1e-2f);
    }
    // Halfway along the second stretch the curve bulges outwards.
    node->setPosition(0, 0);
    node->runAction(CatmullRomTo::create(3, points));
    stepFrames(90);
    // At frame 90 the node is midway between (100, 0) and (100, 100); with the standard weights x
    // is (9 * 100 + 9 * 100) / 16 = 112.5.
    EXPECT_GT(node->getPositionX(), 100);
    // Evenly spaced points on a line give a straight curve, so the midpoint lies halfway between
    // the second and third.
    expectNear(catmullRomPoint({0, 0}, {1, 1}, {2, 2}, {3, 3}, 0.5f), {1.5f, 1.5f});
}

TEST_F(ActionTest, CatmullRomByIsRelativeAndReversible) {
    node->setPosition(10, 10);
    auto* path = CatmullRomBy::create(1, {{0, 0}, {50, 20}, {80, 0}});
    node->runAction(Sequence::create(path, path->reverse()));
    stepFrames(60);
    // The points are offsets from the start: (10, 10) + (80, 0) = (90, 10).
    expectNear(node->getPosition(), {90, 10}, 1e-2f);
    stepFrames(30);
    // Halfway back the path passes its middle point again: (10, 10) + (50, 20).
    expectNear(node->getPosition(), {60, 30}, 1e-2f);
    stepFrames(30);
    expectNear(node->getPosition(), {10, 10}, 1e-2f);
    // A curve with no points cannot be made, so create() returns null.
    EXPECT_EQ(CatmullRomTo::create(1, {}), nullptr);
}

TEST_F(ActionTest, TheSameActionCannotRunOnTwoNodes) {
    Node* other = Node::create();
    scene->addChild(other);
    auto* move = MoveBy::create(1, {60, 0});
    node->runAction(move);
    // Refused and logged, because an action keeps its progress for a single target; the first
    // node's move goes on undisturbed.
    other->runAction(move);
    stepFrames(60);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);
    EXPECT_EQ(other->getPositionX(), 0);
    EXPECT_TRUE(Log::contains("one node at a time"));
}

// Sets a flag when destroyed.
class Mortal : public Node {
public:
    // The pointer is written to without a check on destruction, so it has to be set here, and the
    // flag has to outlive the node.
    static Mortal* create(bool* destroyed) {
        auto* node = autoreleased(new Mortal());
        node->destroyed_ = destroyed;
        return node;
    }
    ~Mortal() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

TEST_F(ActionTest, RunningActionRetainsItsTargetUntilOnlyTheActionHoldsItOutsideTheTree) {
    bool destroyed = false;
    Node* loose = Mortal::create(&destroyed);
    loose->runAction(MoveBy::create(1, {1, 0}));
    stepFrames(1);  // the pool lets go; the action still holds the node
    EXPECT_FALSE(destroyed);
    // The one reference left is the action's.
    EXPECT_EQ(loose->referenceCount(), 1u);
    stepFrames(1);  // nothing else can reach it, so it can never run: it goes
    EXPECT_TRUE(destroyed);

    destroyed = false;
    Node* held = Mortal::create(&destroyed);
    // This reference stands for an owner outside the tree, which is enough to keep the node and
    // its action.
    held->retain();
    held->runAction(MoveBy::create(1, {60, 0}));
    // The action waits while the node is outside the scene. That is why x is 30 and not 40 after
    // the 30 frames further down.
    stepFrames(10);
    EXPECT_FALSE(destroyed);
    scene->addChild(held);
    held->release();
    stepFrames(30);
    EXPECT_NEAR(held->getPositionX(), 30, 1e-3f);
    held->removeFromParent();  // the last owner, while `destroyed` still exists
    // The move still has 30 frames to go, but an unfinished action does not keep a removed node
    // alive.
    EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace engine
