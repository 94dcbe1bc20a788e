/*
 * Drives the chapter selection with simulated taps, drags and frames, and checks which cards open,
 * what the labels say and which screen follows. SetUp loads the save into the process-wide
 * singletons, a test overrides the values it needs in memory, and open() then builds the screen
 * from them. Overrides made that way are not in the save, so a test can tell a chapter change that
 * was written from one that was not. reloadSave() makes that distinction and replaces the values
 * in memory, so checks of the live state come before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config/Lang.h"
#include "Harness.h"
#include "Scene/SceneReady.h"
#include "Scene/TaskInfo.h"
#include "components/MenuPage.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/TextureCache.h"
#include "engine/services/MessageBox.h"
#include "level/BigLevelLayer.h"
#include "level/NoteLayer.h"
#include "level/SmallLevel.h"
#include "level/StageConfig.h"
#include "menus/QXLGameStartScene.h"
#include "player/ItemManager.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {

// Expected strings come from the same language table as the screen's, so rewording an entry does
// not break the tests.
const std::string& text(const std::string& key) {
    return Lang::getInstance()->getValueByKey(key);
}

// Chapter selection over a fresh save, for a player past the tutorial.
class BigLevelLayerTest : public ::testing::Test {
protected:
    // Where a tap hits the carousel's band; the centred card's lower half.
    static constexpr engine::Vec2 kBand{400, 300};

    void SetUp() override {
        SqlTool::getInstance()->init();
        SqlTool::getInstance()->getLoginData();
        UserData::getInstance()->setTuturialStep(3);
    }

    // Each call runs a new screen and fetches both pointers again; cards and labels taken from an
    // earlier screen must not be used after it.
    void open() {
        harness_.run(BigLevelLayer::scene());
        layer_ = harness_.find<BigLevelLayer>();
        carousel_ = harness_.find<MenuPage>();
        ASSERT_NE(carousel_, nullptr);
    }
    // Tag 0 is the endless card and tags 1 to 7 are the chapters. The result is null if the tag is
    // absent or is not a menu item.
    [[nodiscard]] engine::MenuItem* card(int tag) const {
        return dynamic_cast<engine::MenuItem*>(carousel_->getChildByTag(tag));
    }
    [[nodiscard]] engine::Label* label(int tag) const {
        return dynamic_cast<engine::Label*>(layer_->getChildByTag(tag));
    }
    // The profile as the save holds it.
    static UserData* reloadSave() {
        // The -1 marks values the load must overwrite: if a field were not read from the save, the
        // test would see -1 instead of a leftover that happens to match. Other fields, such as the
        // tutorial step, are not marked here.
        UserData::getInstance()->setBigLevel(-1);
        UserData::getInstance()->setSmallLevel(-1);
        ItemManager::getInstance()->setCoin(-1);
        SqlTool::getInstance()->getLoginData();
        return UserData::getInstance();
    }

    harness::Harness harness_;
    // Both point into the running scene and are not owned by the fixture.
    BigLevelLayer* layer_ = nullptr;
    MenuPage* carousel_ = nullptr;
};

// A card is open when its tag is at most the lock, with chapter 1 and the endless card open even
// at lock 0. Lock 4 therefore opens tags 0 to 4 and leaves 5 to 7 closed.
TEST_F(BigLevelLayerTest, CardsOpenUpToTheUserLevelLock) {
    struct Case {
        int lock;
        std::vector<bool> enabled;
    };
    const Case cases[] = {
        {0, {true, true, false, false, false, false, false, false}},
        {1, {true, true, false, false, false, false, false, false}},
        {4, {true, true, true, true, true, false, false, false}},
        {7, {true, true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        UserData::getInstance()->setUserLevelLock(c.lock);
        open();
        std::vector<bool> enabled;
        for (int tag = 0; tag < 8; ++tag) enabled.push_back(card(tag)->isEnabled());
        EXPECT_EQ(enabled, c.enabled) << "lock " << c.lock;
    }
}

TEST_F(BigLevelLayerTest, OpensOnChapterOneWithTheLevelReachedOnlyForTheCurrentChapter) {
    UserData::getInstance()->setBigLevel(3);
    open();
    EXPECT_EQ(carousel_->getSelectedItem(), card(1));
    // Card positions are relative to the carousel, so the sum is the card's place on the screen;
    // 400 is half the 800-point design width.
    EXPECT_FLOAT_EQ(carousel_->getPositionX() + card(1)->getPositionX(), 400)
        << "card 1 in the middle";
    EXPECT_EQ(label(BigLevelLayer::kNameLabelTag)->getString(), text("Level_1"));
    // The current chapter is 3 but card 1 is centred, so no progress is shown for it.
    EXPECT_FALSE(label(BigLevelLayer::kProgressLabelTag)->isVisible());

    UserData::getInstance()->setBigLevel(1);
    UserData::getInstance()->setSmallLevel(5);
    open();
    EXPECT_TRUE(label(BigLevelLayer::kProgressLabelTag)->isVisible());
    EXPECT_EQ(label(BigLevelLayer::kProgressLabelTag)->getString(), "当前进度：第5关");
}

TEST_F(BigLevelLayerTest, SettledCardShowsItsNameOrTheLockedText) {
    UserData::getInstance()->setUserLevelLock(4);
    UserData::getInstance()->setBigLevel(2);
    open();
    // One card's width plus the gap to the left: card 2 comes to the middle.
    harness_.drag({600, 200}, {275, 200});
    // Gives the carousel time to settle; the labels are checked for the card that comes to rest.
    harness_.seconds(0.6);
    EXPECT_EQ(carousel_->getSelectedItem(), card(2));
    EXPECT_EQ(label(BigLevelLayer::kNameLabelTag)->getString(), text("Level_2"));
    EXPECT_TRUE(label(BigLevelLayer::kProgressLabelTag)->isVisible());

    carousel_->setCenterItemByTag(6, false);
    harness_.seconds(0.6);
    EXPECT_EQ(label(BigLevelLayer::kNameLabelTag)->getString(), text("Level_lock"));

    // A short drag of 50 points, against 325 for a whole card. Whether it settles on card 6 or 7,
    // both lie above lock 4, so the progress must stay hidden.
    harness_.drag({300, 200}, {250, 200});
    harness_.seconds(0.6);
    EXPECT_FALSE(label(BigLevelLayer::kProgressLabelTag)->isVisible())
        << "hidden by the move, kept hidden on a locked card";
}

TEST_F(BigLevelLayerTest, OpeningTheCurrentChapterKeepsItsLevelUnsaved) {
    // Level 4 exists only in memory while the save still says 1, which is how the reload below
    // shows that entering the current chapter wrote nothing.
    UserData::getInstance()->setSmallLevel(4);
    open();
    harness_.tap(kBand);
    harness_.frames(1);
    SmallLevel* map = harness_.find<SmallLevel>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getChapter(), 1);
    EXPECT_EQ(UserData::getInstance()->getSmallLevel(), 4);
    UserData* saved = reloadSave();
    EXPECT_EQ(saved->getBigLevel(), 1);
    EXPECT_EQ(saved->getSmallLevel(), 1) << "nothing was written";
}

TEST_F(BigLevelLayerTest, OpeningAnotherChapterStartsItsFirstLevelSaved) {
    UserData::getInstance()->setUserLevelLock(4);
    // Starting from level 4 makes the later 1 proof of a reset, not just the initial value.
    UserData::getInstance()->setSmallLevel(4);
    open();
    // Passing true centres the card at once, so the tap can follow without waiting; the calls
    // passing false are followed by 0.6 seconds.
    carousel_->setCenterItemByTag(3, true);
    harness_.tap(kBand);
    harness_.frames(1);
    SmallLevel* map = harness_.find<SmallLevel>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getChapter(), 3);
    EXPECT_EQ(UserData::getInstance()->getBigLevel(), 3);
    EXPECT_EQ(UserData::getInstance()->getSmallLevel(), 1);
    UserData* saved = reloadSave();
    EXPECT_EQ(saved->getBigLevel(), 3);
    EXPECT_EQ(saved->getSmallLevel(), 1);
}

// Relies on the fresh save's lock being below 5. The refused tap must also leave the current
// chapter at 1.
TEST_F(BigLevelLayerTest, LockedChapterCannotBeEntered) {
    open();
    carousel_->setCenterItemByTag(5, true);
    harness_.tap(kBand);
    harness_.frames(2);
    EXPECT_EQ(harness_.find<SmallLevel>(), nullptr);
    EXPECT_EQ(UserData::getInstance()->getBigLevel(), 1);
}

TEST_F(BigLevelLayerTest, EndlessCardIsRefusedBeforeTutorialStepThree) {
    UserData::getInstance()->setTuturialStep(2);
    open();
    carousel_->setCenterItemByTag(0, true);
    harness_.tap(kBand);
    harness_.frames(2);
    EXPECT_EQ(engine::MessageBox::recorded(),
              (std::vector<engine::MessageBoxRecord>{{"", text("newgame_error_1")}}));
    EXPECT_NE(harness_.find<BigLevelLayer>(), nullptr);
    EXPECT_EQ(StageConfig::getInstance()->gameMode, ModeNormal);

    // The screen is not reopened: the step is read when the card is tapped, so raising it to 3 is
    // enough for the same card to work.
    UserData::getInstance()->setTuturialStep(3);
    harness_.tap(kBand);
    harness_.frames(1);
    EXPECT_EQ(StageConfig::getInstance()->gameMode, ModeEndless);
    EXPECT_NE(harness_.find<SceneReady>(), nullptr);
    // Still the one message from the refused tap; the accepted one adds none.
    EXPECT_EQ(engine::MessageBox::recorded().size(), 1u);
}

TEST_F(BigLevelLayerTest, NewPlayerIsWelcomedAndTheGrantIsSaved) {
    UserData::getInstance()->setTuturialStep(1);
    open();
    auto* note = harness_.find<NoteLayer>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->getLocalZOrder(), BigLevelLayer::kNoteZOrder);
    EXPECT_EQ(note->getNoteType(), NoteLayer::NoteWelcome);

    // Nothing else reacts while the welcome is unread.
    layer_->clickToSmallLevel(card(1));
    // The handlers are called directly, not through taps, so the layer itself has to refuse them;
    // a note that merely covered the buttons would not pass.
    layer_->clickBackCallback(nullptr);
    harness_.frames(1);
    EXPECT_EQ(harness_.find<BigLevelLayer>(), layer_);

    harness_.seconds(0.3);
    harness_.tap({400, 158});
    harness_.seconds(0.4);
    EXPECT_EQ(harness_.find<NoteLayer>(), nullptr);
    EXPECT_EQ(UserData::getInstance()->getTuturialStep(), 2);
    // reloadSave() does not mark the tutorial step, so it is spoiled here to prove that the 2
    // comes from the save. The coins are marked there, so the 500 is the saved grant too.
    UserData::getInstance()->setTuturialStep(-1);
    EXPECT_EQ(reloadSave()->getTuturialStep(), 2);
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 500);

    harness_.tap(kBand);
    harness_.frames(1);
    EXPECT_NE(harness_.find<SmallLevel>(), nullptr) << "the screen works once welcomed";
}

TEST_F(BigLevelLayerTest, BackButtonReturnsToTheStartScreenAndTexturesAreDropped) {
    open();
    const char* background = "Background/bigLevelChoose_iphone.jpg";
    // Shows the key is right and the picture was cached; without this the null check after leaving
    // would prove nothing.
    EXPECT_NE(engine::TextureCache::getInstance().textureForKey(background), nullptr);
    harness_.tap({423, 47});
    harness_.frames(1);
    EXPECT_NE(harness_.find<QXLGameStartScene>(), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance().textureForKey(background), nullptr);
}

// Follows the whole path: drag to card 2, tap it, wait out the walk on the map, accept the task
// and reach the game start. Lock 2 is needed for the card to open, and since chapter 2 was not
// current, play starts at its level 1.
TEST_F(BigLevelLayerTest, PickedChapterWalksToTheOfferedTaskAndTheGameStart) {
    UserData::getInstance()->setUserLevelLock(2);
    open();
    harness_.drag({600, 200}, {275, 200});
    harness_.seconds(0.6);
    harness_.tap(kBand);
    harness_.frames(1);
    ASSERT_NE(harness_.find<SmallLevel>(), nullptr);
    harness_.seconds(SmallLevel::kWalkSeconds + 0.5);
    auto* offer = harness_.find<TaskInfo>();
    ASSERT_NE(offer, nullptr);
    engine::MenuItem* ok = offer->getOkButton();
    harness_.tap(
        ok->convertToWorldSpace({ok->getContentSize().width / 2, ok->getContentSize().height / 2}));
    harness_.seconds(0.5);
    ASSERT_NE(harness_.find<SceneReady>(), nullptr);
    EXPECT_EQ(UserData::getInstance()->getBigLevel(), 2);
    EXPECT_EQ(UserData::getInstance()->getSmallLevel(), 1);
    EXPECT_TRUE(engine::Log::contains("game start: mode 1, boss 0, chapter 2, level 1"));
}

}  // namespace
