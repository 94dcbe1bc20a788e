/*
 * Plays the start screen through the harness and checks its content, music, animations and ways to
 * other screens. SetUp() only prepares the save; a test calls open() itself, after any change to
 * sound, stored rows or host bridge that the screen must meet when it is built. The helpers find
 * parts by menu z-order or picture file and read the recorded audio calls. Many tests leave for
 * another screen and come back, because the same layer object must survive that without doubled
 * content, actions or sounds.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Config/Config.h"
#include "ContentWithout.h"
#include "DesktopBridge.h"
#include "Harness.h"
#include "LocalHostBridge.h"
#include "MenuTestKit.h"
#include "components/MenuItemButton.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/RecordingAudioBackend.h"
#include "menus/OptionsSet.h"
#include "menus/QXLGameStartScene.h"
#include "menus/SceneShopLayer.h"
#include "menus/UserInfoLayer.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {

using Operation = engine::AudioCall::Operation;

// The start screen of a player past the tutorial.
class StartScreenTest : public ::testing::Test {
protected:
    // Where the walking character stands.
    static constexpr engine::Vec2 kBoy{220, 220};
    // One turn of the character's idle look (seven frames of 0.2 s).
    static constexpr double kIdleSeconds = 1.4;

    // The database must be initialised before the step is written. Step 3 stands for a player who
    // has finished the tutorial.
    void SetUp() override {
        SqlTool::getInstance()->init();
        SqlTool::getInstance()->updateTuturialStep(3);
    }
    // Sound is on at every start; a test that turns it off turns it back.
    void TearDown() override { Config::sharedConfig()->updateAudioState(true); }
    // Runs a start scene and keeps its layer in layer_, which smallButton(), boy() and the later
    // identity checks rely on. Calling it again replaces the scene and the pointer.
    void open() {
        harness_.run(QXLGameStartScene::scene());
        layer_ = harness_.find<QXLGameStartScene>();
        ASSERT_NE(layer_, nullptr);
    }
    // Index 0 is the face that opens the player info, 1 the shop and 2 the help. The item is
    // fetched at each call, so a button rebuilt on return is found too.
    [[nodiscard]] engine::MenuItem* smallButton(std::size_t index) const {
        return menutest::itemAt(
            menutest::menusAt(layer_, QXLGameStartScene::kSmallButtonsZOrder).at(0), index);
    }
    // The character is a menu item, so that it can be tapped; the sprite returned is the item's
    // normal image, which carries the walking or idle picture.
    [[nodiscard]] engine::Sprite* boy() const {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(
            menutest::itemAt(menutest::menusAt(layer_, QXLGameStartScene::kBoyZOrder).at(0), 0));
        return dynamic_cast<engine::Sprite*>(item->getNormalImage());
    }
    [[nodiscard]] std::vector<engine::Sprite*> spritesOf(const std::string& file) const {
        std::vector<engine::Sprite*> found;
        for (engine::Sprite* sprite : harness_.findAll<engine::Sprite>())
            if (menutest::shows(sprite, file)) found.push_back(sprite);
        return found;
    }
    // Gathers the matching calls since the harness was made, in the order they were recorded, so
    // back() of the result is the latest one.
    [[nodiscard]] std::vector<engine::AudioCall> calls(Operation operation) const {
        std::vector<engine::AudioCall> found;
        for (const engine::AudioCall& call : harness_.audio().calls())
            if (call.operation == operation) found.push_back(call);
        return found;
    }
    // Pushes the shop and comes back.
    void visitShop() {
        // The shop is pushed, not run in place of this screen, so closing it must bring back the
        // very layer that open() found. A frame follows each tap to let the scene change happen.
        harness_.tap(menutest::centreOf(smallButton(1)));
        harness_.frames(1);
        ASSERT_NE(harness_.find<SceneShopLayer>(), nullptr);
        harness_.tap({70, 460});  // the shop's close button
        harness_.frames(1);
        ASSERT_EQ(harness_.find<QXLGameStartScene>(), layer_);
    }

    harness::Harness harness_;
    QXLGameStartScene* layer_ = nullptr;
};

TEST_F(StartScreenTest, ReturnFromAPushedScreenLeavesOneSetOfContent) {
    open();
    // Both values are taken before the first visit, as the measure for what two returns may leave
    // behind.
    engine::Sprite* walker = boy();
    const std::size_t children = layer_->getChildrenCount();
    visitShop();
    visitShop();
    EXPECT_EQ(layer_->getChildrenCount(), children);
    EXPECT_EQ(spritesOf("start/title.png").size(), 1u);
    EXPECT_EQ(spritesOf("start/world.png").size(), 1u);
    EXPECT_EQ(spritesOf("start/shadow.png").size(), 1u);
    EXPECT_EQ(harness_.findAll<MenuItemButton>().size(), 3u);
    EXPECT_EQ(menutest::menusAt(layer_, QXLGameStartScene::kSmallButtonsZOrder).size(), 1u);
    EXPECT_EQ(harness_.findAll<engine::ParticleSystem>().size(), 1u);
    EXPECT_EQ(boy(), walker) << "the walking character is kept";
    // A second rotation started on return, with the first still running, would give 2 here and
    // turn the globe too fast.
    EXPECT_EQ(spritesOf("start/world.png")[0]->getNumberOfRunningActions(), 1u);

    const auto played = calls(Operation::PlayMusic);
    // One start comes from open() and one from each of the two shop visits: 1 + 2 = 3.
    ASSERT_EQ(played.size(), 3u) << "the music starts again on every return";
    EXPECT_EQ(played.back(),
              (engine::AudioCall{Operation::PlayMusic, "sound/bgm/start.mp3", true}));
}

TEST_F(StartScreenTest, ReturnShowsTheFaceOfTheCharacterChosenMeanwhile) {
    open();
    harness_.tap(menutest::centreOf(smallButton(0)));
    harness_.frames(1);
    ASSERT_NE(harness_.find<UserInfoLayer>(), nullptr) << "the player info screen";
    // The role changes while the start screen lies underneath, so its face button can show picture
    // 5 only if the screen refreshes it on return.
    UserData::getInstance()->setCurrentRole(5);
    harness_.tap({70, 452});  // its close button
    harness_.frames(1);
    auto* face = dynamic_cast<engine::MenuItemSprite*>(smallButton(0));
    EXPECT_TRUE(
        menutest::shows(dynamic_cast<engine::Sprite*>(face->getNormalImage()), "boss/5.png"));
}

TEST_F(StartScreenTest, ASavedCharacterOutOfRangeStillGivesEveryButtonAndAFace) {
    // Stored roles are brought into the range 1 to 15: 0 and -7 give face 1, and 16 gives face 15.
    for (auto [stored, face] : std::vector<std::pair<std::string, std::string>>{
             {"0", "boss/1.png"}, {"16", "boss/15.png"}, {"-7", "boss/1.png"}}) {
        // Writes the row over a connection of its own, so the out-of-range number reaches the
        // table without passing through UserData. The connection is closed before open() builds
        // the screen.
        sqlite3* db = nullptr;
        sqlite3_open(SqlTool::getInstance()->getDatabasePath().c_str(), &db);
        const std::string update =
            "UPDATE MyTable_1 SET value = '" + stored + "' WHERE name = 'role'";
        sqlite3_exec(db, update.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        open();
        EXPECT_EQ(harness_.findAll<MenuItemButton>().size(), 3u) << "role " << stored;
        auto* faceButton = dynamic_cast<engine::MenuItemSprite*>(smallButton(0));
        ASSERT_NE(faceButton, nullptr) << "role " << stored;
        EXPECT_TRUE(
            menutest::shows(dynamic_cast<engine::Sprite*>(faceButton->getNormalImage()), face))
            << "role " << stored;
    }
}

TEST_F(StartScreenTest, LeavingDropsTheCachedTextures) {
    open();
    ASSERT_GT(engine::TextureCache::getInstance().textureCount(), 0u);
    harness_.tap(menutest::centreOf(smallButton(1)));
    harness_.frames(1);
    // The count covers the cache alone. The covered start screen still holds its sprites, so their
    // textures must live on by the sprites' own hold, as the next check shows.
    EXPECT_EQ(engine::TextureCache::getInstance().textureCount(), 0u);
    EXPECT_TRUE(menutest::shows(boy(), "start/char_move.png")) << "shown pictures stay alive";
}

TEST_F(StartScreenTest, TappingTheCharacterTwicePlaysOneLaughAtATime) {
    open();
    harness_.tap(kBoy);
    harness_.tap(kBoy);
    const auto played = calls(Operation::PlayEffect);
    const auto stopped = calls(Operation::StopEffect);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].name, "sound/effect/startLaugh.wav");
    ASSERT_EQ(stopped.size(), 1u);
    // Exactly one stop, carrying the id of the first laugh, shows that the second tap ended the
    // running sound; the differing ids show that a new one was then started.
    EXPECT_EQ(stopped[0].id, played[0].id) << "the first laugh stops before the second";
    EXPECT_NE(played[1].id, played[0].id);

    // The globe stands still while the character laughs, and turns again once it walks.
    EXPECT_EQ(spritesOf("start/world.png")[0]->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(menutest::shows(boy(), "start/char_idle.png"));
    // Two idle turns last 2.8 s. The check at 2.7 s still sees the idle picture, and the one at
    // 2.9 s sees the walking picture.
    harness_.seconds(2 * kIdleSeconds - 0.1);
    EXPECT_TRUE(menutest::shows(boy(), "start/char_idle.png")) << "the idle look runs twice";
    harness_.seconds(0.2);
    EXPECT_TRUE(menutest::shows(boy(), "start/char_move.png")) << "then it walks again";
    EXPECT_EQ(spritesOf("start/world.png")[0]->getNumberOfRunningActions(), 1u);
}

TEST_F(StartScreenTest, ALaughCutShortByAnotherScreenLeavesTheGlobeOneTurn) {
    open();
    harness_.tap(kBoy);
    // Leaves while the laugh is running, so both the return and the end of the laugh could start
    // the globe's rotation. Only one may remain.
    visitShop();
    harness_.seconds(2 * kIdleSeconds + 0.2);
    ASSERT_TRUE(menutest::shows(boy(), "start/char_move.png")) << "the laugh is over";
    engine::Sprite* globe = spritesOf("start/world.png").at(0);
    EXPECT_EQ(globe->getNumberOfRunningActions(), 1u);
    // One turn every 22 s: the angle falls by a quarter turn every 5.5 s, seen over two turns.
    for (int quarter = 1; quarter <= 8; ++quarter) {
        const float before = globe->getRotation();
        harness_.seconds(5.5);
        // Subtracting 360 before fmod makes the result the same whether or not the angle wrapped.
        // A plain step of -90 becomes -450 and leaves -90; a step from -350 to -80 is +270, which
        // becomes -90 as well.
        EXPECT_NEAR(std::fmod(globe->getRotation() - before - 360, 360.0f), -90, 1) << quarter;
    }
}

TEST_F(StartScreenTest, WithSoundOffNothingPlaysButTheCharacterStillLaughs) {
    // Has to come before open(), since the music would otherwise start with the screen. TearDown()
    // turns the sound on again.
    Config::sharedConfig()->updateAudioState(false);
    open();
    harness_.tap(kBoy);
    harness_.frames(2);
    EXPECT_TRUE(calls(Operation::PlayMusic).empty());
    EXPECT_TRUE(calls(Operation::PlayEffect).empty());
    EXPECT_TRUE(menutest::shows(boy(), "start/char_idle.png"));
    visitShop();
    EXPECT_TRUE(calls(Operation::PlayMusic).empty()) << "nor on return";
}

TEST_F(StartScreenTest, SettingsArePushedThroughAFadeAndReturnHere) {
    open();
    harness_.tap(menutest::centreOf(harness_.findAll<MenuItemButton>().at(2)));
    // At 1.1 s the 1.2 s fade is still running, and 0.2 s later, at 1.3 s, it is over. The two
    // checks thus hold the switch of screens between these times.
    harness_.seconds(1.1);
    EXPECT_EQ(harness_.find<OptionsSet>(), nullptr) << "the fade lasts 1.2 s";
    harness_.seconds(0.2);
    ASSERT_NE(harness_.find<OptionsSet>(), nullptr);
    // Two scenes mean that the start scene is still on the stack below the settings, so the pop
    // can return to it.
    EXPECT_EQ(engine::Director::getInstance().getSceneCount(), 2u);
    engine::Director::getInstance().popScene();
    harness_.frames(1);
    EXPECT_EQ(harness_.find<QXLGameStartScene>(), layer_);
}

TEST_F(StartScreenTest, HelpDoesNothingAndTheMarketButtonCallsTheHost) {
    // Installed before the screen opens and kept as a pointer to read the recorded host calls. The
    // bridge is taken out again at the end, as it is set for the whole process.
    host::LocalHostBridge* host = harness::installDesktopBridge(harness_);
    open();
    harness_.tap(menutest::centreOf(smallButton(2)));
    harness_.frames(1);
    EXPECT_EQ(harness_.find<QXLGameStartScene>(), layer_);
    EXPECT_TRUE(host->calls().empty());
    harness_.tap({750, 50});
    ASSERT_EQ(host->calls().size(), 1u);
    EXPECT_EQ(host->calls()[0].method, "MMEntrance");
    HostBridge::install(nullptr);
}

// A picture of the player info screen that cannot be found leaves out only what it draws, and
// the log names it; without its close button the screen, which could not be left, is not shown.
TEST_F(StartScreenTest, PlayerInfoWithAMissingPictureIsBuiltWithoutItOrNotShown) {
    const struct {
        const char* picture;
        bool shown;
        int tabLeftOut;  // -1: none
    } cases[] = {
        {"store/btnSkill_on.png", true, UserInfoLayer::TabSkill},
        {"store/btnDetail_off.png", true, UserInfoLayer::TabDetail},
        {"Background/editPlayer.png", true, -1},
        {"UI/btn_Close.png", false, -1},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        // Emptied for each case, so that a picture named in the log was reported by this case and
        // not by an earlier one.
        engine::Log::clear();
        {
            // The picture is missing only inside these braces. The frame has to run here too, so
            // that the info screen is built while the picture is away.
            const harness::ContentWithout content(c.picture);
            harness_.tap(menutest::centreOf(smallButton(0)));
            harness_.frames(1);
        }
        EXPECT_TRUE(engine::Log::contains(c.picture));
        auto* screen = harness_.find<UserInfoLayer>();
        if (!c.shown) {
            EXPECT_EQ(screen, nullptr);
            EXPECT_EQ(harness_.find<QXLGameStartScene>(), layer_) << "the start screen stays";
            EXPECT_EQ(engine::Director::getInstance().getSceneCount(), 1u);
            continue;
        }
        ASSERT_NE(screen, nullptr);
        for (auto tab : {UserInfoLayer::TabDetail, UserInfoLayer::TabSkill, UserInfoLayer::TabRole})
            EXPECT_EQ(screen->getTabButton(tab) == nullptr, tab == c.tabLeftOut) << tab;
        // Guards the tap, because a role tab that was left out would have no button to take the
        // centre of.
        if (c.tabLeftOut != UserInfoLayer::TabRole) {
            harness_.tap(menutest::centreOf(screen->getTabButton(UserInfoLayer::TabRole)));
            EXPECT_EQ(screen->getCurrentTab(), UserInfoLayer::TabRole) << "the other tabs work";
        }
        // Closing also brings back the start screen, whose face button the next case taps.
        harness_.tap({70, 452});  // its close button
        harness_.frames(1);
        EXPECT_EQ(harness_.find<QXLGameStartScene>(), layer_) << "and it closes";
    }
}

}  // namespace
