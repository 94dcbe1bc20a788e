/*
 * Checks with simulated taps that the options screen's switch pauses and resumes effects and
 * music, and that the other buttons close the screen. The fixture runs an empty scene with looping
 * music and push() lays the options screen over it, so a pop has a scene to return to. Audio is
 * judged by the recorded calls: a test notes the length of the list before a tap, and
 * operationsSince() returns what was added after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Config/Config.h"
#include "Harness.h"
#include "MenuTestKit.h"
#include "components/MenuItemButton.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/RecordingAudioBackend.h"
#include "engine/ui/MenuItemToggle.h"
#include "menus/OptionsSet.h"

namespace {

using Operation = engine::AudioCall::Operation;

// The options screen pushed over a screen playing music.
class OptionsSetTest : public ::testing::Test {
protected:
    // Where the sound switch and the back button sit.
    static constexpr engine::Vec2 kSwitch{650, 420};

    void SetUp() override {
        harness_.run(engine::Scene::create());
        engine::AudioEngine::getInstance().playBackgroundMusic("sound/bgm/start.mp3", true);
    }
    void push() {
        engine::Director::getInstance().pushScene(OptionsSet::scene());
        // One frame runs before the lookup so that the pushed scene can become the running one.
        harness_.frames(1);
        ASSERT_NE(harness_.find<OptionsSet>(), nullptr);
    }
    // Looks the toggle up at each call, so it reads the screen now shown and not one popped
    // before.
    [[nodiscard]] std::size_t switchState() const {
        return harness_.find<engine::MenuItemToggle>()->getSelectedIndex();
    }
    [[nodiscard]] std::vector<Operation> operationsSince(std::size_t first) const {
        std::vector<Operation> found;
        const auto& all = harness_.audio().calls();
        for (std::size_t i = first; i < all.size(); ++i) found.push_back(all[i].operation);
        return found;
    }

    harness::Harness harness_;
};

TEST_F(OptionsSetTest, SoundSwitchPausesAndResumesAndKeepsItsStateAcrossVisits) {
    push();
    EXPECT_EQ(switchState(), 0u) << "sound on shows the sound picture";
    std::size_t before = harness_.audio().calls().size();
    harness_.tap(kSwitch);
    EXPECT_FALSE(Config::sharedConfig()->getAudioState());
    EXPECT_EQ(switchState(), 1u);
    EXPECT_EQ(operationsSince(before),
              (std::vector<Operation>{Operation::PauseAllEffects, Operation::PauseMusic}));
    EXPECT_FALSE(engine::AudioEngine::getInstance().isBackgroundMusicPlaying());

    engine::Director::getInstance().popScene();
    harness_.frames(1);
    push();
    EXPECT_EQ(switchState(), 1u) << "re-entering shows the muted picture";

    before = harness_.audio().calls().size();
    harness_.tap(kSwitch);
    EXPECT_TRUE(Config::sharedConfig()->getAudioState());
    EXPECT_EQ(operationsSince(before),
              (std::vector<Operation>{Operation::ResumeAllEffects, Operation::ResumeMusic}));
    EXPECT_TRUE(engine::AudioEngine::getInstance().isBackgroundMusicPlaying());
}

TEST_F(OptionsSetTest, EveryButtonLeavesTheScreen) {
    push();
    // One spot is given by hand and the three MenuItemButton centres join it, which makes the 4
    // checked below. They are kept as plain points, so they stay usable after this screen is
    // popped.
    std::vector<engine::Vec2> buttons{{70, 460}};
    for (MenuItemButton* button : harness_.findAll<MenuItemButton>())
        buttons.push_back(menutest::centreOf(button));
    ASSERT_EQ(buttons.size(), 4u);
    // Removes the screen used for measuring; the loop pushes one per tap, since a tap is expected
    // to close it.
    engine::Director::getInstance().popScene();
    for (engine::Vec2 at : buttons) {
        push();
        harness_.tap(at);
        harness_.frames(1);
        EXPECT_EQ(harness_.find<OptionsSet>(), nullptr) << at.x << ", " << at.y;
    }
    EXPECT_TRUE(Config::sharedConfig()->getAudioState()) << "no button but the switch mutes";
}

}  // namespace
