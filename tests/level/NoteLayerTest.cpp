/*
 * Drives a note card with simulated taps and time, and checks its slide, its touch blocking, its
 * OK button and the coins it grants. The fixture lays the note over a full-screen item whose press
 * counter shows whether a touch got past the note. The tests let 0.3 seconds pass before they tap,
 * because the button reaches its place only when the slide in is over.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "RefusedSaveRow.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "level/BigLevelLayer.h"
#include "level/NoteLayer.h"
#include "player/ItemManager.h"
#include "storage/SqlTool.h"
#include "tests/engine/TouchInput.h"

namespace {

using engine::testing_support::press;
using engine::testing_support::release;

// Where the OK button sits once the card has slid in.
constexpr engine::Vec2 kOk{400, 158};

// A note over a screen-wide menu item that counts its presses.
class NoteLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SqlTool::getInstance()->init();
        ItemManager::getInstance()->setCoin(120);
        engine::MenuItem* below = engine::MenuItem::create([this](engine::MenuItem*) { ++below_; });
        below->setContentSize({800, 480});
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::Menu::createWithItems({below}));
        note_ = NoteLayer::create();
        note_->setContent("hello");
        note_->setOkCallback([this] { ++closed_; });
        scene->addChild(note_);
        harness_.run(scene);
    }

    // The card, in front of the dim layer.
    [[nodiscard]] engine::Node* card() const { return note_->getChildren().back(); }

    // The coins as the save holds them.
    static int savedCoins() {
        // The -1 overwrites the value in memory first, so a different number returned here must
        // have come from the reload.
        ItemManager::getInstance()->setCoin(-1);
        SqlTool::getInstance()->getLoginData();
        return ItemManager::getInstance()->getCoin();
    }

    harness::Harness harness_;
    NoteLayer* note_ = nullptr;
    int below_ = 0;
    int closed_ = 0;
};

TEST_F(NoteLayerTest, SlidesInFromTheLeftAndOutToTheRight) {
    harness_.seconds(0.3);
    EXPECT_EQ(card()->getPosition(), engine::Vec2(400, 240));
    harness_.tap(kOk);
    // 0.15 seconds is partway through the slide out: the card is already right of the centre, but
    // the callback still waits.
    harness_.seconds(0.15);
    EXPECT_GT(card()->getPositionX(), 400);
    EXPECT_EQ(closed_, 0) << "told only once it has slid out";
    harness_.seconds(0.2);
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(harness_.find<NoteLayer>(), nullptr) << "removed itself";
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 120) << "a plain note grants nothing";
}

TEST_F(NoteLayerTest, TouchesNeverReachWhatLiesBelow) {
    harness_.seconds(0.3);
    for (engine::Vec2 at : {engine::Vec2(50, 50), engine::Vec2(400, 300), kOk}) harness_.tap(at);
    EXPECT_EQ(below_, 0);
}

TEST_F(NoteLayerTest, OkPressesOnlyWhenTheTouchEndsOnTheButtonsArea) {
    harness_.seconds(0.3);
    press(kOk);
    // This release is above the button, so the press is dropped. The later one at (340, 135) is
    // off the button's centre but still counts.
    release({400, 190});
    harness_.seconds(0.5);
    EXPECT_EQ(closed_, 0);
    press(kOk);
    release({340, 135});
    harness_.seconds(0.5);
    EXPECT_EQ(closed_, 1) << "the button was let go of, so the next touch presses it";
}

TEST_F(NoteLayerTest, ChapterPassedNoteGrantsCoinsOnceAndReturnsToChapterSelection) {
    note_->setNoteType(NoteLayer::NoteChapterPassed);
    harness_.seconds(0.3);
    harness_.tap(kOk);
    // The second tap comes while the note is leaving; 120 + 500 = 620 shows that it grants nothing
    // more.
    harness_.tap(kOk);
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 620);
    harness_.seconds(0.6);
    EXPECT_NE(harness_.find<BigLevelLayer>(), nullptr);
    EXPECT_EQ(savedCoins(), 620);
}

TEST_F(NoteLayerTest, TheWelcomeCoinsAreKeptOnlyWithTheTutorialStep) {
    note_->setNoteType(NoteLayer::NoteWelcome);
    SqlTool::getInstance()->saveCoin(120);
    // With the tutorial row refusing writes, the coins must not reach the save either: memory goes
    // to 620 while the save stays at the 120 stored above.
    harness::refuseWritesOfRow(SqlTool::getInstance()->getDatabasePath(), "tuturial");
    harness_.seconds(0.3);
    harness_.tap(kOk);
    ASSERT_EQ(ItemManager::getInstance()->getCoin(), 620) << "granted in memory";
    EXPECT_EQ(savedCoins(), 120);
}

}  // namespace
