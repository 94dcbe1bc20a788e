/*
 * Plays input scripts through a running game and checks what arrives at the other end. A probe
 * layer in the scene writes down touches and keys and counts the frames it is updated, so a step's
 * effect and its length can both be compared with the script. The later tests follow steps that
 * reach beyond input: host callbacks that pay out coins and show messages, and a screenshot
 * written to disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Config/Lang.h"
#include "Harness.h"
#include "ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MessageBox.h"
#include "player/ItemManager.h"
#include "storage/SqlTool.h"

namespace host {
namespace {

// Records what the host's input looks like from inside a game layer.
class InputProbe : public engine::Layer {
public:
    // The new layer is handed to the autorelease pool, so a caller has to add it to a scene or
    // retain it to keep it.
    static InputProbe* create() {
        auto* probe = new InputProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }
    bool init() override {
        engine::Layer::init();
        // Touches and keys have to be switched on for the layer, or the probe would record
        // nothing.
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override {
        for (auto* touch : touches) events.push_back("began " + position(touch));
    }
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override {
        // Moves are only counted, with the last position kept, because a drag sends one every
        // frame.
        moves += static_cast<int>(touches.size());
        last = touches.back()->getLocation();
    }
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override {
        for (auto* touch : touches) events.push_back("ended " + position(touch));
    }
    void onBackKey() override { events.push_back("back"); }
    void onMenuKey() override { events.push_back("menu"); }
    void update(float) override { ++frames; }

    std::vector<std::string> events;
    int moves = 0;
    int frames = 0;
    engine::Vec2 last;

private:
    // Gives id@x,y with the coordinates cut to whole numbers, so finger 0 at (400, 240) reads
    // "0@400,240".
    static std::string position(engine::Touch* touch) {
        return std::to_string(touch->getId()) + "@" +
               std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
               std::to_string(static_cast<int>(touch->getLocation().y));
    }
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        probe_ = InputProbe::create();
        auto* scene = engine::Scene::create();
        scene->addChild(probe_);
        harness_.run(scene);
        // Frames are counted only from updates, so without this call `frames` would stay at 0.
        probe_->scheduleUpdate();
    }
    harness::Harness harness_;
    // Not owned: the scene holds the probe as its child.
    InputProbe* probe_ = nullptr;
};

TEST_F(ScriptRunnerTest, TapPressesAndLiftsOneFrameApart) {
    harness_.play("tap 400 240\n");
    EXPECT_EQ(probe_->events, (std::vector<std::string>{"began 0@400,240", "ended 0@400,240"}));
    // The single frame lies between press and lift, so the game gets one update with the finger
    // down.
    EXPECT_EQ(probe_->frames, 1);
}

TEST_F(ScriptRunnerTest, DragMovesOncePerFrameAndEndsAtItsTarget) {
    harness_.play("drag 100 100 400 100 0.5\n");
    // Half a second is 30 frames with one move in each, and the last of them lands exactly on the
    // target.
    EXPECT_EQ(probe_->moves, 30);
    EXPECT_EQ(probe_->last, engine::Vec2(400, 100));
    EXPECT_EQ(probe_->events.back(), "ended 0@400,100");
}

TEST_F(ScriptRunnerTest, WaitsHoldsKeysAndTwoFingers) {
    harness_.play(
        "wait 1\n"
        "hold 10 10 0.5\n"
        "touch down 1 100 200\n"
        "touch down 2 700 200\n"
        "frames 2\n"
        "touch up 2 700 200\n"
        "touch up 1 100 200\n"
        "key back\nkey menu\n");
    // Only the wait, the hold and the `frames` step take time. Separate touches and keys pass
    // without using up a frame.
    EXPECT_EQ(probe_->frames, 60 + 30 + 2);
    EXPECT_EQ(probe_->events,
              (std::vector<std::string>{"began 0@10,10", "ended 0@10,10", "began 1@100,200",
                                        "began 2@700,200", "ended 2@700,200", "ended 1@100,200",
                                        "back", "menu"}));
}

TEST_F(ScriptRunnerTest, LogsTheLineOfEachStepAsItBeginsWhenAsked) {
    ParsedScript parsed = parseInputScript("# taps\ntap 1 1\nwait 0.1\n\nkey back\n");
    ASSERT_TRUE(parsed.ok());
    ScriptRunner runner(std::move(parsed.steps), nullptr, nullptr);
    runner.setLogsSteps(true);
    // Cleared after parsing, so that the log holds only what the run itself writes.
    engine::Log::clear();
    while (runner.beforeFrame()) harness_.frames(1);
    std::vector<std::string> steps;
    for (const std::string& line : engine::Log::lines()) {
        // Finding the prefix at position 0 picks out the step lines from whatever else was logged.
        if (line.rfind("script line ", 0) == 0) steps.push_back(line);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"script line 2", "script line 3", "script line 5"}));
}

TEST(ScriptRunnerHost, HostStepsCallTheGamesNativeCallbacks) {
    harness::Harness harness;
    // The database is opened and the login data loaded before the script runs, because the share
    // reward is checked against both afterwards.
    SqlTool::getInstance()->init();
    SqlTool::getInstance()->getLoginData();
    harness.run(engine::Scene::create());
    engine::MessageBox::clearRecorded();
    harness.play("host sendWeiboFail\nhost sendWeiboSucess\nhost sendWeiboSucess\n");
    // Two successes are played but 50 coins are paid once; the first-share flag is cleared by
    // then.
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 50) << "the first success only";
    EXPECT_FALSE(SqlTool::getInstance()->isFirstShare());
    std::vector<std::string> shown;
    for (const auto& box : engine::MessageBox::recorded()) shown.push_back(box.message);
    const Lang* lang = Lang::getInstance();
    // The message does not depend on the reward: each success shows it, including the one that
    // pays nothing.
    EXPECT_EQ(shown, (std::vector<std::string>{lang->getValueByKey("weibo_send_fail"),
                                               lang->getValueByKey("weibo_send_success"),
                                               lang->getValueByKey("weibo_send_success")}));
}

TEST(ScriptRunnerScreenshot, OffscreenRunWritesThePng) {
    // The screenshot needs a rendered picture, so this harness draws offscreen.
    harness::Harness harness({.offscreen = true});
    harness.run(engine::Scene::create());
    std::string path = (harness.writableFolder() / "shot.png").string();
    harness.play("screenshot " + path + "\n");
    // The file is there as soon as play() returns, with no further frame needed.
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

}  // namespace
}  // namespace host
