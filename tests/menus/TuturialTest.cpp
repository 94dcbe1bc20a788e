/*
 * Plays the tutorial screen, where a new player picks a character and types a name, and checks
 * what is shown, kept in memory and written to the save. SetUp() prepares the database and login
 * data before it builds the screen, then keeps pointers to the screen and its name field. Input
 * comes as taps, drags and typed text. The OK button is the point where choice, name and tutorial
 * step are saved, so many tests end with it and then read the rows back from the save folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "Config/Lang.h"
#include "Harness.h"
#include "MenuTestKit.h"
#include "RefusedSaveRow.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextField.h"
#include "level/BigLevelLayer.h"
#include "menus/QXLGameStartScene.h"
#include "menus/Tuturial.h"
#include "player/SkillManager.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {

// Expected texts come from the language table by key, so the tests don't depend on the wording.
const std::string& text(const std::string& key) {
    return Lang::getInstance()->getValueByKey(key);
}

// The tutorial screen over a fresh save.
class TuturialTest : public ::testing::Test {
protected:
    // The centre of the name field, and a spot that holds nothing.
    static constexpr engine::Vec2 kField{460, 410};
    static constexpr engine::Vec2 kEmpty{400, 40};

    void SetUp() override {
        // The order matters: the tables are prepared first, then the login data is loaded, and
        // only then is the screen built on top of both.
        SqlTool::getInstance()->init();
        SqlTool::getInstance()->getLoginData();
        harness_.run(Tuturial::scene());
        tutorial_ = harness_.find<Tuturial>();
        field_ =
            dynamic_cast<engine::TextField*>(tutorial_->getChildByTag(Tuturial::kNameFieldTag));
        ASSERT_NE(field_, nullptr);
    }
    // Characters carry their number, from 1 to kCharacterCount, as their tag. The search starts at
    // the tutorial screen, so equal tags elsewhere don't count.
    [[nodiscard]] engine::MenuItem* character(int id) const {
        return dynamic_cast<engine::MenuItem*>(harness_.findByTag(id, tutorial_));
    }
    [[nodiscard]] std::string label(int tag) const {
        return dynamic_cast<engine::Label*>(tutorial_->getChildByTag(tag))->getString();
    }
    // Index 0 is the close button and 1 is OK, in the first menu found under the tutorial screen.
    [[nodiscard]] engine::Vec2 choiceButton(std::size_t index) const {
        return menutest::centreOf(menutest::itemAt(harness_.find<engine::Menu>(tutorial_), index));
    }

    harness::Harness harness_;
    Tuturial* tutorial_ = nullptr;
    engine::TextField* field_ = nullptr;
};

TEST_F(TuturialTest, CharacterOneStartsChosenAndATapChoosesAnother) {
    for (int id = 1; id <= Tuturial::kCharacterCount; ++id)
        EXPECT_EQ(character(id)->isSelected(), id != 1) << "black and white: " << id;
    EXPECT_EQ(label(Tuturial::kTitleTag), text("charTitle_1"));
    EXPECT_EQ(label(Tuturial::kSkillTag), "(" + text("charSkill_1") + ")");

    harness_.tap(menutest::centreOf(character(3)));
    for (int id = 1; id <= Tuturial::kCharacterCount; ++id)
        EXPECT_EQ(character(id)->isSelected(), id != 3) << id;
    EXPECT_EQ(label(Tuturial::kTitleTag), text("charTitle_3"));
    EXPECT_EQ(label(Tuturial::kSkillTag), "(" + text("charSkill_3") + ")");
}

TEST_F(TuturialTest, SlidingOffACharacterChoosesNothing) {
    // The touch goes down on character 2 but is lifted over an empty spot, so it must neither
    // choose 2 nor leave its look changed.
    harness_.drag(menutest::centreOf(character(2)), kEmpty);
    for (int id = 1; id <= Tuturial::kCharacterCount; ++id)
        EXPECT_EQ(character(id)->isSelected(), id != 1) << "black and white: " << id;
    harness_.drag(menutest::centreOf(character(1)), kEmpty);
    EXPECT_FALSE(character(1)->isSelected()) << "the chosen one keeps its colour";

    harness_.tap(choiceButton(1));
    EXPECT_EQ(UserData::getInstance()->getCurrentRole(), 1);
    // The row has 15 places, one per role, and a 1 in the first place alone: the drags unlocked no
    // other role.
    EXPECT_EQ(menutest::saveRows(harness_.writableFolder())["unlockRole"],
              "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

TEST_F(TuturialTest, TapsOpenAndCloseTheKeyboardAndDragsDoNeither) {
    // Confirms that the fixed touch point still lies on the field, since the steps below would
    // mean nothing if the field had moved.
    EXPECT_NEAR(field_->getPosition().x, kField.x, 0.5);
    struct Step {
        const char* what;
        engine::Vec2 from, to;
        bool attachedAfter;
    };
    // The steps build on one another, as each starts with the keyboard as the last one left it.
    // They also fix the limit between tap and drag: 6 units along one axis is a drag, while 5 and
    // 5 is still a tap though its straight length is about 7.1. So the axes are measured
    // separately.
    const Step steps[] = {
        {"tap inside opens", kField, kField, true},
        {"drag outside keeps it open", kEmpty, {kEmpty.x + 6, kEmpty.y}, true},
        {"short move is a tap and closes", kEmpty, {kEmpty.x + 5, kEmpty.y - 5}, false},
        {"drag inside keeps it closed", kField, {kField.x, kField.y - 6}, false},
        {"tap inside opens again", kField, {kField.x + 3, kField.y}, true},
    };
    for (const Step& step : steps) {
        harness_.drag(step.from, step.to, 0.1);
        EXPECT_EQ(field_->isAttached(), step.attachedAfter) << step.what;
    }
    // The last step left the field attached, which the typed text needs to arrive there.
    harness_.type("Ann");
    EXPECT_EQ(field_->getString(), "Ann");
}

// The name takes at most 16 characters, counted as characters whatever their bytes, however
// much is typed, and it is saved so.
TEST_F(TuturialTest, TheNameTakesSixteenCharactersAtMost) {
    // The second name has 18 characters of three bytes each and keeps 16 of them, or 48 bytes. A
    // limit counted in bytes would cut it after the fifth character.
    const struct {
        std::string typed;
        std::string kept;
    } cases[] = {
        {std::string(10000, 'W'), std::string(16, 'W')},
        {"一二三四五六七八九十一二三四五六七八", "一二三四五六七八九十一二三四五六"},
        {"Ann", "Ann"},
    };
    for (const auto& c : cases) {
        field_->setString("");
        harness_.tap(kField);
        harness_.type(c.typed);
        harness_.type("名");
        // size() counts bytes, yet it splits these cases rightly: the two full names have 16 and
        // 48 bytes and must refuse the extra character, while "Ann" has 3 and takes it.
        EXPECT_EQ(field_->getString(), c.kept.size() < 16 ? c.kept + "名" : c.kept);
    }
    // The field still holds the text of the last case, which is why the saved name is "Ann" with
    // the extra character.
    harness_.tap(choiceButton(1));
    EXPECT_EQ(menutest::saveRows(harness_.writableFolder())["name"], "Ann名");
}

TEST_F(TuturialTest, OkWithoutChoosingKeepsCharacterOne) {
    harness_.tap(choiceButton(1));
    UserData* user = UserData::getInstance();
    EXPECT_EQ(user->getCurrentRole(), 1);
    EXPECT_EQ(user->getTuturialStep(), 1);
    EXPECT_EQ(user->getUserName(), "");
    EXPECT_EQ(SkillManager::getInstance()->getUnlockPlayerArray().at(0), 1);
    std::map<std::string, std::string> rows = menutest::saveRows(harness_.writableFolder());
    EXPECT_EQ(rows["role"], "1");
    EXPECT_EQ(rows["unlockRole"], "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(rows["tuturial"], "1");
    // Leaves time for the change to chapter selection, which is not there at once after the tap.
    harness_.seconds(0.6);
    EXPECT_NE(harness_.find<BigLevelLayer>(), nullptr);
}

TEST_F(TuturialTest, TheCharacterNameAndStepAreKeptTogetherOrNotAtAll) {
    harness_.tap(menutest::centreOf(character(3)));
    // Taken after the character is chosen but before OK, so any difference later comes from the
    // save that OK starts.
    const auto before = menutest::saveRows(harness_.writableFolder());
    harness::refuseWritesOfRow(SqlTool::getInstance()->getDatabasePath(), "role");
    harness_.tap(choiceButton(1));
    ASSERT_EQ(UserData::getInstance()->getCurrentRole(), 3) << "chosen in memory";
    // With the role row refused, the name and step rows must stay as they were too. A partial save
    // could leave a finished step without its character.
    EXPECT_EQ(menutest::saveRows(harness_.writableFolder()), before);
}

// A thousand taps on OK in one frame save once and open chapter selection once.
TEST_F(TuturialTest, AThousandTapsOnOkInOneFrameActOnce) {
    // The position is read once, before any touch, because the script is written in full before it
    // is played.
    const engine::Vec2 ok = choiceButton(1);
    std::string script;
    for (int i = 0; i < 1000; ++i) {
        script += "touch down 0 " + std::to_string(ok.x) + " " + std::to_string(ok.y) + "\n";
        script += "touch up 0 " + std::to_string(ok.x) + " " + std::to_string(ok.y) + "\n";
    }
    engine::Log::clear();
    // No wait stands between the touches, so all 2000 events fall into one frame. The wait at the
    // end lets the scene change finish before the screens are counted.
    harness_.play(script + "wait 0.6\n");
    const auto& lines = engine::Log::lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                // Counts only the save lines that carry step 1, so that other
                                // saves in the log don't disturb the result.
                                return line.starts_with("save.db: saved") &&
                                       line.find(R"("tuturial":"1")") != std::string::npos;
                            }),
              1)
        << "step 1 is saved once";
    EXPECT_EQ(harness_.findAll<BigLevelLayer>().size(), 1u);
    // One scene on the stack shows that chapter selection replaced the tutorial and was not pushed
    // over it.
    EXPECT_EQ(engine::Director::getInstance().getSceneCount(), 1u);
}

TEST_F(TuturialTest, CloseGoesBackToTheStartScreenAtStepZero) {
    harness_.tap(choiceButton(0));
    harness_.frames(1);
    ASSERT_NE(harness_.find<QXLGameStartScene>(), nullptr);
    EXPECT_EQ(harness_.find<QXLGameStartScene>()->getTuturialStep(), 0);
    // The row is read as well as the layer, since closing must leave step 0 in the save too.
    EXPECT_EQ(menutest::saveRows(harness_.writableFolder())["tuturial"], "0");
}

TEST_F(TuturialTest, AMissingNameFieldIsLogged) {
    tutorial_->removeChildByTag(Tuturial::kNameFieldTag);
    // A tap makes the screen look for its name field; with the field removed, that has to end in a
    // log entry and not in a crash.
    harness_.tap(kEmpty);
    EXPECT_TRUE(engine::Log::contains("Error!"));
}

}  // namespace
