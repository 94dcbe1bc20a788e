/*
 * Checks how the director runs frames, timers and scene changes, and how window pixels map to the
 * design area. Scene calls only queue a change, and stepping a frame carries it out, so the tests
 * call, step and then compare. Journaled scenes write their enter, exit and cleanup events into
 * one shared list, which shows the order across scenes. Frames last 1/60 s unless a test changes
 * that, which makes positions and fade times countable in frames.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "DirectorFixture.h"
#include "NodeJournal.h"
#include "engine/actions/Actions.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transition.h"
#include "engine/sched/Clock.h"
#include "engine/services/MainThreadQueue.h"

namespace engine {
namespace {

using JournalScene = Journaled<Scene>;

// Counts frames and remembers the last queue's size.
class CountingRenderer : public Renderer {
public:
    void render(const RenderQueue& queue, Size designSize) override {
        ++frames;
        lastQuads = queue.quads().size();
        lastDesign = designSize;
    }
    bool saveScreenshot(const std::string&) override { return false; }
    int lastDrawCalls() const override { return 0; }

    int frames = 0;
    std::size_t lastQuads = 0;
    Size lastDesign;
};

class DirectorTest : public DirectorFixture {
protected:
    JournalScene* make(const std::string& name) { return JournalScene::create(&journal, name); }
    // A stack of scenes named from the bottom up, each shown in turn; the journal starts empty.
    JournalScene* showStack(std::initializer_list<const char*> names) {
        // The first name replaces the fixture's scene and becomes the root, and later names are
        // pushed above it. The frame after each one lets it really enter before the next covers
        // it; without it the changes would pile up in one frame.
        JournalScene* root = nullptr;
        for (const char* name : names) {
            JournalScene* next = make(name);
            if (root) {
                director().pushScene(next);
            } else {
                director().replaceScene(root = next);
            }
            stepFrames(1);
        }
        journal.clear();
        return root;
    }
    // The scenes write here through a pointer. TearDown resets the director before this member is
    // destroyed, so scenes that leave then still find it.
    std::vector<std::string> journal;
};

TEST_F(DirectorTest, ReplaceTakesEffectAtTheNextFrame) {
    JournalScene* a = make("a");
    director().replaceScene(a);
    // Nothing has happened yet: the old scene still runs and the new one has seen no event.
    EXPECT_EQ(director().getRunningScene(), scene);
    EXPECT_TRUE(journal.empty());
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.enter", "a.entered"}));
    EXPECT_EQ(director().getSceneCount(), 1u);
}

TEST_F(DirectorTest, PushKeepsTheSceneBelowAndPopCleansUpTheTop) {
    JournalScene* below = make("below");
    director().replaceScene(below);
    stepFrames(1);
    journal.clear();
    JournalScene* top = make("top");
    director().pushScene(top);
    stepFrames(1);
    // A covered scene exits but is not cleaned up, because it will come back.
    EXPECT_EQ(journal, (std::vector<std::string>{"below.exit", "top.enter", "top.entered"}));
    EXPECT_EQ(director().getSceneCount(), 2u);
    journal.clear();
    director().popScene();
    stepFrames(1);
    // The popped scene is cleaned up for good before the one below enters again.
    EXPECT_EQ(journal, (std::vector<std::string>{"top.exit", "top.cleanup", "below.enter",
                                                 "below.entered"}));
    EXPECT_EQ(director().getRunningScene(), below);
}

TEST_F(DirectorTest, TheSceneBelowAPushedSceneHoldsStillAndGoesOnWhenPopped) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule("tick", [&](float) { ++ticks; });
    // 60 units in one second are 1 unit a frame, so the position counts the frames in which
    // actions ran.
    node->runAction(MoveBy::create(1, {60, 0}));
    stepFrames(10);
    director().pushScene(make("shop"));
    // The first of these frames still runs the timers of the old scene, giving 10 + 1 = 11 ticks,
    // and the other 19 leave them alone.
    stepFrames(20);
    EXPECT_EQ(ticks, 11);  // the push lands after the timers of its frame
    EXPECT_NEAR(node->getPositionX(), 11, 1e-3f);
    director().popScene();
    // The first frame only brings the scene back after its timers' turn has passed, so 20 of the
    // 21 frames count: 11 + 20 = 31.
    stepFrames(21);
    EXPECT_EQ(ticks, 31);
    EXPECT_NEAR(node->getPositionX(), 31, 1e-3f);
}

TEST_F(DirectorTest, PopToRootDropsEverySceneAboveTheFirstAndCleansUpTheCoveredOnesAtOnce) {
    JournalScene* root = showStack({"root", "middle", "top"});
    director().popToRootScene();
    EXPECT_EQ(director().getSceneCount(), 1u);
    // The middle scene exited when it was covered, so it can be cleaned up without waiting for a
    // frame. The top scene is still running and has to leave in the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"middle.cleanup"})) << "it was not running";
    stepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"middle.cleanup", "top.exit", "top.cleanup",
                                                 "root.enter", "root.entered"}));
    // With one scene left this does nothing, and unlike popScene it logs no complaint.
    director().popToRootScene();
    EXPECT_EQ(director().getRunningScene(), root);
    EXPECT_FALSE(Log::contains("popScene on the last scene")) << "nothing to pop, quietly";
}

TEST_F(DirectorTest, ReplacingTheRootUnderAPushedSceneCleansItUpAtOnce) {
    showStack({"game", "pause"});
    director().popToRootScene();
    // The stack is already down to the covered root, so this replaces that root and not the scene
    // still on screen. The root is cleaned up at once, while the running scene exits with the next
    // frame.
    director().replaceScene(make("start"));
    EXPECT_EQ(journal, (std::vector<std::string>{"game.cleanup"}));
    EXPECT_EQ(director().getSceneCount(), 1u);
    stepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"game.cleanup", "pause.exit", "pause.cleanup",
                                                 "start.enter", "start.entered"}));
}

// Each of these calls must leave the running scene and the scene count as they were, and the
// missing scenes are reported in the log.
TEST_F(DirectorTest, PoppingTheLastSceneAndChangingToNoSceneAreHarmless) {
    director().popScene();
    director().replaceScene(nullptr);
    director().pushScene(nullptr);
    director().replaceScene(TransitionFade::create(1, nullptr));
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), scene);
    EXPECT_EQ(director().getSceneCount(), 1u);
    EXPECT_TRUE(Log::contains("popScene on the last scene"));
    EXPECT_TRUE(Log::contains("pushScene without a scene"));
    EXPECT_TRUE(Log::contains("fade without a scene"));
}

TEST_F(DirectorTest, FadeSwapsScenesHalfwayAndFinishesAfterItsDuration) {
    director().replaceScene(make("old"));
    stepFrames(1);
    journal.clear();
    JournalScene* next = make("new");
    director().replaceScene(TransitionFade::create(1.0f, next));
    // This frame only puts the fade in place at time zero, so the old scene gets no event yet.
    stepFrames(1);
    EXPECT_TRUE(journal.empty());
    // 30 frames are half of the one-second fade. The scenes are swapped here, but the new one has
    // only entered; its entered event waits for the end of the fade.
    stepFrames(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"old.exit", "old.cleanup", "new.enter"}));
    // After 59 of 60 fade frames the fade itself is still the running scene and touches are off.
    stepFrames(29);
    EXPECT_NE(director().getRunningScene(), next);
    EXPECT_FALSE(director().getTouchDispatcher().isEnabled());
    // The 60th fade frame hands over to the new scene and turns touches on again.
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_TRUE(director().getTouchDispatcher().isEnabled());
    EXPECT_EQ(journal.back(), "new.entered");
    EXPECT_EQ(director().getSceneCount(), 1u);
}

TEST_F(DirectorTest, FadeDrawsAColourCoverThatPeaksInTheMiddle) {
    director().replaceScene(TransitionFade::create(1.0f, make("new")));
    // The cover is drawn over everything else, so it is the last quad of the queue, and the alpha
    // of one corner stands for the whole.
    auto coverOpacity = [&] { return director().getRenderQueue().quads().back().topLeft.color.a; };
    stepFrames(1);
    EXPECT_EQ(coverOpacity(), 0);
    // A quarter of the fade is half the way to the peak, 255 / 2 = 127.5.
    stepFrames(15);
    EXPECT_NEAR(coverOpacity(), 127, 2);
    stepFrames(15);
    // Opacity changes by 255 / 30 = 8.5 a frame, so a tolerance of 9 allows for being one frame
    // off around the peak and on the way down.
    EXPECT_NEAR(coverOpacity(), 255, 9);
    stepFrames(15);
    EXPECT_NEAR(coverOpacity(), 127, 9);
}

TEST_F(DirectorTest, ASceneChangeDuringAFadeLandsTheFadeFirst) {
    JournalScene* faded = make("faded");
    director().replaceScene(TransitionFade::create(1.0f, faded));
    stepFrames(10);
    director().replaceScene(make("last"));
    stepFrames(1);
    // The fade was stopped before its middle, so its scene had not entered. It still goes through
    // a full enter and exit before the next scene comes, so no scene is cleaned up without having
    // been entered.
    EXPECT_EQ(journal, (std::vector<std::string>{"faded.enter", "faded.entered", "faded.exit",
                                                 "faded.cleanup", "last.enter", "last.entered"}));
}

TEST_F(DirectorTest, PushedFadeKeepsTheSceneBelow) {
    JournalScene* below = make("below");
    director().replaceScene(below);
    stepFrames(1);
    JournalScene* top = make("top");
    director().pushScene(TransitionFade::create(0.5f, top));
    // One frame starts the fade and 30 more make up its half second.
    stepFrames(31);
    EXPECT_EQ(director().getRunningScene(), top);
    EXPECT_EQ(director().getSceneCount(), 2u);
    director().popScene();
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), below);
}

TEST_F(DirectorTest, AFadePlaysOnWhileThePauseHoldsTimersStill) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule("tick", [&](float) { ++ticks; });
    director().pause();
    JournalScene* shop = make("shop");
    director().pushScene(TransitionFade::create(0.5f, shop));
    // The node's scene is still on screen during the first half of the fade, so only the pause can
    // have kept its timer at 0 ticks.
    stepFrames(31);
    EXPECT_EQ(director().getRunningScene(), shop);
    EXPECT_EQ(ticks, 0);
}

TEST_F(DirectorTest, PauseStopsTimersAndActionsButDrawingAndSceneChangesGoOn) {
    CountingRenderer renderer;
    director().setRenderer(&renderer);
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, {60, 0}));
    director().pause();
    JournalScene* pushed = make("pushed");
    director().pushScene(pushed);
    // All 10 frames are drawn and the push goes through, yet the move action gets no step.
    stepFrames(10);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(renderer.frames, 10);
    EXPECT_EQ(director().getRunningScene(), pushed);
    director().popScene();
    director().resume();
    // The scene below comes back after the first frame's actions have run.
    stepFrames(10);
    EXPECT_NEAR(node->getPositionX(), 9, 1e-3f);
    EXPECT_EQ(renderer.lastDesign, Size(800, 480));
    // The renderer lives on this test's stack while the director is shared, so it must be taken
    // out before the test returns.
    director().setRenderer(nullptr);
}

TEST_F(DirectorTest, AFrameRunsPostedWorkThenTimersThenTheSceneChange) {
    std::vector<std::string> order;
    Node* node = Node::create();
    scene->addChild(node);
    // With a delay of 0 the timer fires in the next frame. It records "timer" only if the old
    // scene still runs, which proves that the scene change comes after the timers.
    node->scheduleOnce(
        "timer",
        [&](float) { order.push_back(director().getRunningScene() == scene ? "timer" : "late"); },
        0);
    MainThreadQueue::instance().post([&] { order.push_back("posted"); });
    director().replaceScene(make("next"));
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "timer"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"next.enter", "next.entered"}));
}

TEST_F(DirectorTest, EndStopsTheFrameLoop) {
    // Compared as a difference from here, since the shared director may have counted frames
    // before.
    const uint64_t before = director().getTotalFrames();
    director().end();
    EXPECT_TRUE(director().isEnded());
    stepFrames(3);
    EXPECT_EQ(director().getTotalFrames(), before);
}

// Unlike an ended director, a stopped one can go on: the 10 frames stepped meanwhile are lost, not
// caught up on, so the node moves just 10 units afterwards.
TEST_F(DirectorTest, AStoppedFrameLoopStandsStillUntilStartedAgain) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, {60, 0}));
    director().stopFrameLoop();
    stepFrames(10);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_FALSE(director().isFrameLoopRunning());
    director().startFrameLoop();
    stepFrames(10);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
}

TEST_F(DirectorTest, AutoreleasedObjectsGoAtTheEndOfTheFrame) {
    Node* loose = Node::create();
    // Without this reference the node would be destroyed at the end of the frame and the count
    // below read from freed memory.
    loose->retain();
    EXPECT_EQ(loose->referenceCount(), 2u);
    stepFrames(1);
    EXPECT_EQ(loose->referenceCount(), 1u);
    // Gives back the test's own reference, the last one left.
    loose->release();
}

TEST_F(DirectorTest, ClockAdvancesOneFrameIntervalPerFrame) {
    Clock& clock = Clock::instance();
    clock.setTimeOfDayMs(1000000);
    // 60 frames of 16.67 ms must add up to exactly 1000 ms; dropping the fraction each frame would
    // give only 960.
    stepFrames(60);
    EXPECT_EQ(clock.timeOfDayMs(), 1001000);
    director().setFrameInterval(0.5);
    stepFrames(1);
    EXPECT_EQ(clock.timeOfDayMs(), 1001500);
}

// The design area is 800 x 480 with y pointing up, while window pixels count down from the top. In
// the 1000 x 480 window the scale is 1 and each side bar is 100 wide, so pixel x 100 is design x
// 0. In the 800 x 600 window the bars are 60 high, so pixel y 540 is the bottom edge, design y 0.
TEST(DesignView, ShowAllLetterboxesAndConvertsWindowPixels) {
    struct Case {
        Size frame;
        Vec2 pixel;
        Vec2 design;
    };
    const Case cases[] = {
        {{800, 480}, {0, 480}, {0, 0}},         // bottom-left corner, y flipped
        {{1600, 960}, {800, 480}, {400, 240}},  // twice as large
        {{1000, 480}, {100, 0}, {0, 480}},      // bars left and right
        {{800, 600}, {400, 540}, {400, 0}},     // bars above and below
    };
    for (const Case& c : cases) {
        DesignView view;
        view.setFrameSize(c.frame);
        Vec2 design = view.windowToDesign(c.pixel);
        EXPECT_NEAR(design.x, c.design.x, 1e-3f) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(design.y, c.design.y, 1e-3f) << c.frame.width << "x" << c.frame.height;
        // The way back must give the same pixel, so that scale and bar offsets agree in both
        // directions.
        Vec2 back = view.designToWindow(design);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3f);
        EXPECT_EQ(view.getVisibleSize(), Size(800, 480));
        EXPECT_EQ(view.getVisibleOrigin(), Vec2(0, 0));
    }
}

}  // namespace
}  // namespace engine
