// The versus start screen: back, the match on this device, and the ranked challenge played to
// its end with its score handed to the host's leaderboard.
#include <memory>

#include "Config/Lang.h"
#include "DesktopBridge.h"
#include "HostBridge.h"
#include "LocalHostBridge.h"
#include "Scene/GameReadyLayer.h"
#include "Scene/ScenePKStart.h"
#include "Scene/SceneReady.h"
#include "VersusFixture.h"
#include "components/MenuItemButton.h"
#include "engine/render/Label.h"
#include "level/StageConfig.h"
#include "menus/QXLGameStartScene.h"
#include "player/TaskManager.h"

namespace {

class VersusStartTest : public VersusTest {
protected:
    void SetUp() override {
        // The bridge is installed before the start screen is created, so the host is in place when
        // the screen's code first runs.
        bridge_ = harness::installDesktopBridge(h);
        h.run(ScenePKStart::create());
    }
    // The bridge is installed through a static call and would otherwise stay in place after the
    // test.
    void TearDown() override { HostBridge::install(nullptr); }

    // The centre of the button showing the text of `key`.
    engine::Vec2 buttonOf(const std::string& key) const {
        // Buttons are matched by the text they show, looked up under the same key, so the search
        // works in whichever language is set. Buttons without a label are passed over.
        for (MenuItemButton* button : h.findAll<MenuItemButton>()) {
            if (button->getLabel() &&
                button->getLabel()->getString() == Lang::getInstance()->getValueByKey(key)) {
                const engine::Size size = button->getContentSize();
                return button->convertToWorldSpace({size.width / 2, size.height / 2});
            }
        }
        // A function that returns a value cannot use a fatal assertion, so the test is marked as
        // failed and runs on with a default point.
        ADD_FAILURE() << "no button " << key;
        return {};
    }

    // The fixture never deletes this pointer; the ranked test reads the leaderboard through it.
    host::LocalHostBridge* bridge_ = nullptr;
};

}  // namespace

TEST_F(VersusStartTest, BackLeavesForTheStartScreen) {
    // Back is tapped at a fixed point, since buttonOf finds only buttons with a text.
    h.tap({70, 460});
    h.frames(2);
    EXPECT_NE(h.find<QXLGameStartScene>(), nullptr);
}

TEST_F(VersusStartTest, TheTwoScreenButtonStartsAMatch) {
    h.tap(buttonOf("twoscreenpk"));
    h.frames(2);
    EXPECT_NE(h.find<ScenePK>(), nullptr);
}

TEST_F(VersusStartTest, TheRankedChallengeIsPlayedToItsEndAndItsScoreReachesTheHost) {
    h.tap(buttonOf("onlinepk"));
    h.frames(2);
    EXPECT_EQ(StageConfig::getInstance()->gameMode, ModeRanked);
    SceneReady* ready = h.find<SceneReady>();
    ASSERT_NE(ready, nullptr);
    // The game is built only after kBuildDelay, so getGame is asked once that time and a little
    // slack have passed.
    h.seconds(SceneReady::kBuildDelay + 0.2);
    GameScene* game = ready->getGame();
    ASSERT_NE(game, nullptr);
    h.tap({400, 240});
    // Covers the three second countdown with 0.2 s to spare.
    h.seconds(3.2);
    ASSERT_TRUE(game->getWorld()->isTouchEnabled()) << "the game runs after the countdown";
    for (int found = 0; found < 2; ++found) {
        ASSERT_NE(tapPicture(game, [game](PicBox* b) { return matchesTarget(game, b); }), nullptr);
    }
    // Read before the clock is cut short. Nothing is tapped afterwards, so the leaderboard must
    // show this same number.
    const int record = game->getControl()->getRecord();
    EXPECT_GE(record, 2);
    EXPECT_FALSE(game->isGameEnded()) << "a ranked game never ends by passing";
    // Cutting the clock to 1 lets the game run out in about a second instead of its full time.
    game->getControl()->setTimeLeft(1);
    h.seconds(1.05);
    // The size is asserted first because front() on an empty list is undefined.
    ASSERT_EQ(bridge_->leaderboard().entries().size(), 1u);
    EXPECT_EQ(bridge_->leaderboard().entries().front().score, record);
}
