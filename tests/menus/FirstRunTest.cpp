/*
 * Leads a player through the start screen, tutorial and chapter selection, and checks what each
 * tutorial step allows. The save is read straight from its database file, so the checks do not
 * depend on the game's own values in memory. Step 0 leads to the tutorial, its OK button moves the
 * save to step 1, and the welcome note moves it to step 2. Versus opens at step 3. Tests that
 * begin later in this sequence write their step with prepareSave() before the start screen is
 * built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "Config/Lang.h"
#include "Harness.h"
#include "MenuTestKit.h"
#include "Scene/ScenePKStart.h"
#include "components/MenuItemButton.h"
#include "engine/scene/Director.h"
#include "engine/services/MessageBox.h"
#include "engine/ui/TextField.h"
#include "level/BigLevelLayer.h"
#include "level/NoteLayer.h"
#include "menus/QXLGameStartScene.h"
#include "menus/Tuturial.h"
#include "storage/SqlTool.h"

namespace {

const std::string& text(const std::string& key) {
    // Expected messages come from the game's own language table, so the tests compare keys and not
    // wording.
    return Lang::getInstance()->getValueByKey(key);
}

// A new player from a fresh save.db, led through the first run by taps, with the save checked
// after every step.
class FirstRunTest : public ::testing::Test {
protected:
    // Where the welcome note's OK button sits once the card has slid in.
    static constexpr engine::Vec2 kNoteOk{400, 158};
    // Chapter selection's back button.
    static constexpr engine::Vec2 kChapterBack{423, 47};

    [[nodiscard]] std::map<std::string, std::string> rows() const {
        return menutest::saveRows(harness_.writableFolder());
    }
    // The main menu's buttons of the start screen shown: single game, versus, settings.
    [[nodiscard]] engine::Vec2 mainButton(std::size_t index) const {
        // The buttons are picked by the order in which the scene search finds them; at() throws if
        // the index is out of range.
        return menutest::centreOf(harness_.findAll<MenuItemButton>().at(index));
    }
    [[nodiscard]] engine::Menu* smallButtons() const {
        return menutest::menusAt(harness_.find<QXLGameStartScene>(),
                                 QXLGameStartScene::kSmallButtonsZOrder)
            .at(0);
    }
    [[nodiscard]] std::string lastMessage() const {
        const auto& shown = engine::MessageBox::recorded();
        // No message box yet gives an empty string, so callers can compare without checking first.
        return shown.empty() ? std::string() : shown.back().message;
    }

    harness::Harness harness_;
};

TEST_F(FirstRunTest, NewPlayerGoesFromTheStartScreenToTheWelcomeNote) {
    harness_.run(QXLGameStartScene::scene());
    std::map<std::string, std::string> saved = rows();
    ASSERT_EQ(saved.size(), 14u) << "the start screen creates the save";
    EXPECT_EQ(saved["tuturial"], "0");
    EXPECT_EQ(saved["coin"], "0");
    EXPECT_FALSE(menutest::itemAt(smallButtons(), 0)->isVisible()) << "player info";
    EXPECT_FALSE(menutest::itemAt(smallButtons(), 1)->isVisible()) << "shop";
    EXPECT_TRUE(menutest::itemAt(smallButtons(), 2)->isVisible()) << "help";

    harness_.tap(mainButton(1));
    EXPECT_EQ(lastMessage(), text("newgame_error"));
    EXPECT_NE(harness_.find<QXLGameStartScene>(), nullptr) << "versus is refused at step 0";

    harness_.tap(mainButton(0));
    // The change of screen fades for 0.5 seconds, so the tutorial is looked for after 0.6.
    harness_.seconds(0.6);
    auto* tutorial = harness_.find<Tuturial>();
    ASSERT_NE(tutorial, nullptr) << "single game opens the tutorial at step 0";
    auto* field =
        dynamic_cast<engine::TextField*>(tutorial->getChildByTag(Tuturial::kNameFieldTag));
    ASSERT_NE(field, nullptr);

    harness_.tap(menutest::centreOf(harness_.findByTag(3, tutorial)));
    harness_.tap(field->getPosition());
    // The apostrophe, double quotes and Chinese characters must come back from the database
    // unchanged, which fails if the name is not quoted properly when saved.
    const std::string name = "小明's \"猫\"";
    harness_.type(name);
    // A tap away from the name field ends typing and detaches the field.
    harness_.tap({400, 40});
    EXPECT_FALSE(field->isAttached());
    // The whole map is compared with the rows read at the start screen, so a write to one of them
    // during typing or choosing would show.
    EXPECT_EQ(rows(), saved) << "nothing is saved before OK";

    harness_.tap(menutest::centreOf(menutest::itemAt(harness_.find<engine::Menu>(tutorial), 1)));
    saved = rows();
    EXPECT_EQ(saved["name"], name);
    EXPECT_EQ(saved["role"], "3");
    EXPECT_EQ(saved["unlockRole"], "0,0,1,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(saved["tuturial"], "1");
    // The tutorial itself pays nothing; the 500 coins arrive with the note's OK below, together
    // with step 2.
    EXPECT_EQ(saved["coin"], "0");

    harness_.seconds(1.0);
    ASSERT_NE(harness_.find<BigLevelLayer>(), nullptr);
    ASSERT_NE(harness_.find<NoteLayer>(), nullptr) << "chapter selection welcomes the player";
    harness_.tap(kNoteOk);
    harness_.seconds(0.5);
    saved = rows();
    EXPECT_EQ(saved["tuturial"], "2");
    EXPECT_EQ(saved["coin"], "500");
    EXPECT_EQ(harness_.find<NoteLayer>(), nullptr);
}

// A fresh save of a player at tutorial step `step`.
void prepareSave(int step) {
    SqlTool* sql = SqlTool::getInstance();
    sql->init();
    sql->updateTuturialStep(step);
}

TEST_F(FirstRunTest, VersusIsRefusedUntilStepThreeAndThenOpens) {
    for (int step = 0; step <= 3; ++step) {
        // The old save is removed before init() so that each pass starts from a new database, with
        // nothing left from the step before.
        std::filesystem::remove(harness_.writableFolder() / "save.db");
        prepareSave(step);
        // Without this, the refusal recorded in one pass could satisfy the next, and the check for
        // no message at step 3 would fail.
        engine::MessageBox::clearRecorded();
        harness_.run(QXLGameStartScene::scene());
        harness_.tap(mainButton(1));
        // One frame lets the scene change requested by the tap take effect.
        harness_.frames(1);
        if (step < 3) {
            EXPECT_EQ(lastMessage(), text("newgame_error")) << "step " << step;
            EXPECT_NE(harness_.find<QXLGameStartScene>(), nullptr);
        } else {
            EXPECT_TRUE(engine::MessageBox::recorded().empty());
            EXPECT_NE(dynamic_cast<ScenePKStart*>(harness_.scene()), nullptr)
                << "the versus start screen";
        }
    }
}

TEST_F(FirstRunTest, ReturningPlayerSeesAllButtonsAndStartsAtChapterSelection) {
    prepareSave(3);
    harness_.run(QXLGameStartScene::scene());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(menutest::itemAt(smallButtons(), i)->isVisible()) << i;
    harness_.tap(mainButton(0));
    harness_.seconds(0.2);
    EXPECT_EQ(harness_.find<BigLevelLayer>(), nullptr) << "the fade lasts 0.5 s";
    // 0.2 + 0.4 = 0.6 seconds have now passed since the tap, just beyond the fade.
    harness_.seconds(0.4);
    EXPECT_NE(harness_.find<BigLevelLayer>(), nullptr);
    EXPECT_EQ(rows()["tuturial"], "3");
}

TEST_F(FirstRunTest, EndlessModeIsRefusedBeforeStepThree) {
    prepareSave(2);
    harness_.run(QXLGameStartScene::scene());
    harness_.tap(mainButton(0));
    harness_.seconds(0.6);
    ASSERT_NE(harness_.find<BigLevelLayer>(), nullptr);
    // The handler is called directly, so this covers the refusal itself and not where the button
    // sits.
    harness_.find<BigLevelLayer>()->clickNoLimitMode(nullptr);
    EXPECT_EQ(lastMessage(), text("newgame_error_1"));

    harness_.tap(kChapterBack);
    harness_.frames(2);
    EXPECT_NE(harness_.find<QXLGameStartScene>(), nullptr) << "back to a new start screen";
    // The new start screen must pick up step 2 again, unchanged by the refusal.
    EXPECT_EQ(harness_.find<QXLGameStartScene>()->getTuturialStep(), 2);
}

}  // namespace
