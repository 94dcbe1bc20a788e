/*
 * Checks the player info screen and its three tabs: profile and tasks, skills, and unlocked
 * characters. open() wraps the screen in a scene, pushes it and keeps it in `screen_`, which the
 * other helpers need, so it has to come first. Skills, tasks, unlocks and the character in play
 * are set before opening, because the screen builds its content from the managers. Raising a skill
 * and choosing a character are then checked in memory, on the screen and in the save's rows.
 */
#include <string>
#include <vector>

#include "Config/Lang.h"
#include "RefusedSaveRow.h"
#include "ShopTestKit.h"
#include "engine/services/MessageBox.h"
#include "menus/CharacterListViewUserInfo.h"
#include "menus/DetailLayer.h"
#include "menus/RoleLayer.h"
#include "menus/SkillLayer.h"
#include "menus/SkillListView.h"
#include "menus/SkillStar.h"
#include "menus/UserInfoLayer.h"
#include "player/ItemManager.h"
#include "player/SkillManager.h"
#include "player/TaskManager.h"
#include "player/UserData.h"

namespace {

// The player info screen pushed over a plain screen, on a fresh save.
class UserInfoLayerTest : public ShopScreenTest {
protected:
    // UserInfoLayer::scene() gives a layer and not a scene, so it is put into a new scene that can
    // be pushed.
    UserInfoLayer* open() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(UserInfoLayer::scene());
        push(scene);
        screen_ = harness_.find<UserInfoLayer>();
        return screen_;
    }
    void tapTab(UserInfoLayer::Tab tab) {
        harness_.tap(centreOf(screen_->getTabButton(tab)));
        harness_.frames(1);
    }
    static void haveCoins(int coins) {
        ItemManager::getInstance()->setCoin(coins);
        SqlTool::getInstance()->saveCoin(coins);
    }
    // The label at `at` in `root`'s own units ("<none>" without one).
    std::string labelAt(engine::Node* root, engine::Vec2 at) const {
        // Looks at direct children only, because positions are relative to the parent: a label
        // deeper down could have the same numbers and stand elsewhere.
        for (engine::Label* label : harness_.findAll<engine::Label>(root)) {
            if (label->getParent() == root && (label->getPosition() - at).length() < 0.5f) {
                return label->getString();
            }
        }
        return "<none>";
    }
    std::string coinLabel() const { return labelAt(screen_, {510, 455}); }
    // The face picture at the top of the screen.
    bool faceShows(const std::string& file) const {
        // The first picture within half a unit of the face's place decides; with none there the
        // answer is false.
        for (engine::Sprite* sprite : harness_.findAll<engine::Sprite>(screen_)) {
            if (sprite->getParent() == screen_ &&
                (sprite->getPosition() - engine::Vec2(135, 360)).length() < 0.5f) {
                return sprite->getTexture()->name().ends_with("/" + file);
            }
        }
        return false;
    }
    // Taps skill `id` on the skills tab.
    void tapSkill(int id) {
        // Skill ids start at 1 and rows at 0, so skill 5 is row 4. Scrolling the row to the top
        // brings it into view for the tap.
        SkillListView* list = screen_->getSkillLayer()->getList();
        harness_.tap(rowAtTop(list->getTableView(), static_cast<std::size_t>(id - 1), 120));
        harness_.frames(1);
    }
    static SkillVo* skill(int id) { return SkillManager::getInstance()->getSkillById(id); }

    UserInfoLayer* screen_ = nullptr;
};

TEST_F(UserInfoLayerTest, OpensOnTheDetailsAndKeepsEachTabLayer) {
    // The three layers live as long as the screen and are attached or detached as the tabs change,
    // so a hidden layer has no parent but its pointer stays good.
    open();
    ASSERT_NE(screen_, nullptr);
    DetailLayer* details = screen_->getDetailLayer();
    EXPECT_EQ(screen_->getCurrentTab(), UserInfoLayer::TabDetail);
    EXPECT_TRUE(screen_->getTabButton(UserInfoLayer::TabDetail)->isSelected());
    EXPECT_EQ(details->getParent(), screen_);
    EXPECT_EQ(screen_->getSkillLayer()->getParent(), nullptr);
    // Compared again after the round through the tabs: coming back must neither build the details
    // a second time nor add to them.
    const std::size_t detailChildren = details->getChildrenCount();

    tapTab(UserInfoLayer::TabSkill);
    EXPECT_EQ(screen_->getCurrentTab(), UserInfoLayer::TabSkill);
    EXPECT_EQ(details->getParent(), nullptr);
    EXPECT_EQ(screen_->getSkillLayer()->getParent(), screen_);
    EXPECT_TRUE(screen_->getTabButton(UserInfoLayer::TabSkill)->isSelected());
    EXPECT_FALSE(screen_->getTabButton(UserInfoLayer::TabDetail)->isSelected());

    // A second press on the shown tab must neither detach its layer nor leave the button
    // unselected.
    tapTab(UserInfoLayer::TabSkill);
    EXPECT_EQ(screen_->getSkillLayer()->getParent(), screen_) << "the shown tab changes nothing";
    EXPECT_TRUE(screen_->getTabButton(UserInfoLayer::TabSkill)->isSelected());

    tapTab(UserInfoLayer::TabRole);
    EXPECT_EQ(screen_->getRoleLayer()->getParent(), screen_);
    EXPECT_EQ(screen_->getSkillLayer()->getParent(), nullptr);

    tapTab(UserInfoLayer::TabDetail);
    EXPECT_EQ(screen_->getDetailLayer(), details);
    EXPECT_EQ(details->getParent(), screen_);
    EXPECT_EQ(details->getChildrenCount(), detailChildren);
    EXPECT_EQ(screen_->getRoleLayer()->getParent(), nullptr);
}

TEST_F(UserInfoLayerTest, DetailsShowTheProfileAndOneLinePerTaskAsWhenOpened) {
    UserData* user = UserData::getInstance();
    user->setUserName("小明");
    user->setUserExp(321);
    user->setMaxRecord(77);
    // The lines follow the order of this list and not the task ids: 13 at -80, 3 at -110 and 9 at
    // -140, 30 units apart.
    TaskManager::getInstance()->parseProcessTask(
        R"([{"taskId":13,"taskValue":0,"taskTarget":0,"rewardType":1,"rewardValue":20,"taskComplete":false},
            {"taskId":3,"taskValue":0,"taskTarget":3,"rewardType":2,"rewardValue":30,"taskComplete":false},
            {"taskId":9,"taskValue":0,"taskTarget":0,"rewardType":3,"rewardValue":40,"taskComplete":false}])");
    open();
    DetailLayer* details = screen_->getDetailLayer();
    const Lang* lang = Lang::getInstance();
    EXPECT_EQ(labelAt(details, {90, 160}), "小明");
    EXPECT_EQ(labelAt(details, {90, 120}), user->getLevelString(user->getUserLevel()));
    EXPECT_EQ(labelAt(details, {90, 80}), "321");
    EXPECT_EQ(labelAt(details, {90, 40}), "77");
    EXPECT_EQ(labelAt(details, {-127, 40}), lang->getValueByKey("recordOfEndless"));
    EXPECT_EQ(labelAt(details, {0, -40}), lang->getValueByKey("missionLabel"));
    EXPECT_EQ(labelAt(details, {0, -80}), lang->getValueByKey("task_13"));
    // Task 3 has a number in its text: the two characters "%d" give way to its taskTarget, 3. The
    // search is checked first, as replace() would throw on a missing match.
    std::string formatted = lang->getValueByKey("task_3");
    ASSERT_NE(formatted.find("%d"), std::string::npos);
    formatted.replace(formatted.find("%d"), 2, "3");
    EXPECT_EQ(labelAt(details, {0, -110}), formatted);
    EXPECT_EQ(labelAt(details, {0, -140}), lang->getValueByKey("task_9"));
    EXPECT_EQ(labelAt(details, {0, -170}), "<none>");

    // Changed after opening, so a details layer that read the profile again on its return would
    // show 999.
    user->setUserExp(999);
    tapTab(UserInfoLayer::TabSkill);
    tapTab(UserInfoLayer::TabDetail);
    EXPECT_EQ(labelAt(details, {90, 80}), "321") << "the details are those of the opening";
}

TEST_F(UserInfoLayerTest, DetailsWithoutTasksShowTheHeadingOnly) {
    open();
    DetailLayer* details = screen_->getDetailLayer();
    EXPECT_EQ(labelAt(details, {0, -40}), Lang::getInstance()->getValueByKey("missionLabel"));
    EXPECT_EQ(labelAt(details, {0, -80}), "<none>");
}

TEST_F(UserInfoLayerTest, ASkillIsRaisedOnlyWhenItsCostIsBelowTheCoins) {
    struct Case {
        int coins;
        bool raised;
    };
    // The first level of skill 1 costs 800: 801 coins leave 1, and exactly 800 is refused.
    for (const Case c : {Case{801, true}, Case{800, false}}) {
        SCOPED_TRACE(c.coins);
        // The case before raised the skill, so level 0 is put back in memory and in the file
        // before the screen opens.
        skill(1)->setSkillLevel(0);
        SqlTool::getInstance()->updateSkillInfo();
        haveCoins(c.coins);
        engine::MessageBox::clearRecorded();
        open();
        tapTab(UserInfoLayer::TabSkill);
        tapSkill(1);
        const int left = c.raised ? 1 : c.coins;
        EXPECT_EQ(skill(1)->getSkillLevel(), c.raised ? 1 : 0);
        EXPECT_EQ(ItemManager::getInstance()->getCoin(), left);
        EXPECT_EQ(coinLabel(), std::to_string(left));
        EXPECT_EQ(row("coin"), std::to_string(left));
        // Seven characters are enough for skill 1, from the opening brace to the comma after its
        // level.
        EXPECT_EQ(row("skillInfo").substr(0, 7), c.raised ? "{\"1\":1," : "{\"1\":0,");
        const engine::Node* cell =
            screen_->getSkillLayer()->getList()->getTableView()->cellAtIndex(0);
        EXPECT_EQ(dynamic_cast<const SkillStar*>(cell->getChildByTag(SkillListView::kStarsTag))
                      ->litStars(),
                  c.raised ? 1 : 0);
        // The cell shows the price of the next level, so it goes from 800 to 1600 once the skill
        // is raised.
        EXPECT_EQ(textOf(cell, SkillListView::kCostTag), c.raised ? "1600" : "800");
        if (c.raised) {
            EXPECT_TRUE(engine::MessageBox::recorded().empty()) << "no task, no message";
        } else {
            const StringTable strings = Lang::readTable();
            const std::vector<engine::MessageBoxRecord> refused = {
                {Lang::textIn(strings, "buyFail"), Lang::textIn(strings, "not_enough_coin")}};
            EXPECT_EQ(engine::MessageBox::recorded(), refused);
        }
        // Closes the screen so that the next case opens over the plain one.
        screen_->cancelMenuItemCallback(nullptr);
        harness_.frames(1);
    }
}

TEST_F(UserInfoLayerTest, TheTopLevelLightsEveryStarAndIgnoresTouches) {
    // One step below the top for skill 2, and a middle level for skill 3 to show that stars match
    // the level of their own row.
    skill(2)->setSkillLevel(5);
    skill(3)->setSkillLevel(2);
    haveCoins(50000);
    open();
    tapTab(UserInfoLayer::TabSkill);
    const engine::TableView* table = screen_->getSkillLayer()->getList()->getTableView();
    // Looks the cell up anew on each call. The row must be in view, since a row out of sight has
    // no cell to read.
    const auto stars = [&](std::size_t row) {
        return dynamic_cast<const SkillStar*>(
                   table->cellAtIndex(row)->getChildByTag(SkillListView::kStarsTag))
            ->litStars();
    };
    // Read before tapSkill(2) scrolls the list.
    EXPECT_EQ(stars(2), 2);
    tapSkill(2);
    EXPECT_EQ(skill(2)->getSkillLevel(), 6);
    EXPECT_EQ(stars(1), 6);
    EXPECT_EQ(textOf(table->cellAtIndex(1), SkillListView::kCostTag), "0");
    // The last step costs 40000 of the 50000 coins. The price then reads 0, and a further tap
    // changes neither level nor coins and brings no message.
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 10000);
    tapSkill(2);
    EXPECT_EQ(skill(2)->getSkillLevel(), 6);
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 10000);
    EXPECT_TRUE(engine::MessageBox::recorded().empty());
}

TEST_F(UserInfoLayerTest, TheRaiseTaskIsPaidOnceWithItsMessage) {
    // Completed by raising any skill; its reward of 60 is expected both as coins and as
    // experience.
    TaskManager::getInstance()->parseProcessTask(
        R"([{"taskId":13,"taskValue":0,"taskTarget":0,"rewardType":5,"rewardValue":60,"taskComplete":false}])");
    UserData::getInstance()->setUserExp(10);
    haveCoins(2000);
    open();
    tapTab(UserInfoLayer::TabSkill);
    tapSkill(5);  // cost 500
    // 2000 less the cost of 500 plus the reward of 60 gives 1560, and the experience goes from 10
    // to 70.
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 2000 - 500 + 60);
    EXPECT_EQ(row("coin"), "1560");
    EXPECT_EQ(UserData::getInstance()->getUserExp(), 70);
    EXPECT_EQ(row("exp"), "70");
    EXPECT_TRUE(TaskManager::getInstance()->getProTask().empty());
    EXPECT_EQ(row("taskInfo").find("13"), std::string::npos);
    const std::vector<engine::MessageBoxRecord> paid = {
        {"", Lang::getInstance()->getValueByKey("skillTask")}};
    EXPECT_EQ(engine::MessageBox::recorded(), paid);

    // With the task gone, this raise takes the plain cost, from 1560 to 1060, and the message
    // count stays at 1.
    tapSkill(6);  // cost 500 again, no task left
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 1060);
    EXPECT_EQ(engine::MessageBox::recorded().size(), 1u);
}

TEST_F(UserInfoLayerTest, ARaiseAndTheTaskItCompletesAreKeptTogetherOrNotAtAll) {
    TaskManager::getInstance()->parseProcessTask(
        R"([{"taskId":13,"taskValue":0,"taskTarget":0,"rewardType":5,"rewardValue":60,"taskComplete":false}])");
    // The task is saved while its row can still be written; the block below then makes the save
    // after the raise fail at that row.
    SqlTool::getInstance()->saveTaskInfo();
    haveCoins(2000);
    const std::string skills = row("skillInfo");
    harness::refuseWritesOfRow(SqlTool::getInstance()->getDatabasePath(), "taskInfo");
    open();
    tapTab(UserInfoLayer::TabSkill);
    tapSkill(5);
    ASSERT_EQ(skill(5)->getSkillLevel(), 1) << "raised in memory";
    // One blocked row holds back the other three: coins, skills and experience keep their old
    // values in the file although memory has moved on.
    EXPECT_EQ(row("coin"), "2000");
    EXPECT_EQ(row("skillInfo"), skills);
    EXPECT_EQ(row("exp"), "0");
}

TEST_F(UserInfoLayerTest, TheChosenMarkFollowsTheCharacterInPlay) {
    // Unlocks characters 1 and 5. The list leaves out locked ones, so it has two rows, and row 1
    // stands for character 5.
    SkillManager::getInstance()->initUnlockPlayerArray("1,0,0,0,1,0,0,0,0,0,0,0,0,0,0");
    UserData::getInstance()->setCurrentRole(5);
    open();
    EXPECT_TRUE(faceShows("boss/5.png"));
    tapTab(UserInfoLayer::TabRole);
    const engine::TableView* table = screen_->getRoleLayer()->getList()->getTableView();
    ASSERT_EQ(screen_->getRoleLayer()->getList()->numberOfCells(nullptr), 2u);
    // Checks one row's face, price and mark. A missing cell ends just this check, since the ASSERT
    // returns from the lambda and not from the test.
    const auto check = [&](std::size_t idx, int character, bool chosen) {
        const engine::Node* cell = table->cellAtIndex(idx);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(shows(cell, CharacterListViewUserInfo::kFaceTag,
                          "boss/" + std::to_string(character) + ".png"));
        EXPECT_EQ(textOf(cell, CharacterListViewUserInfo::kPriceTag),
                  character == 1 ? "4999" : "9999");
        EXPECT_EQ(visible(cell, CharacterListViewUserInfo::kMarkTag), chosen) << character;
    };
    check(0, 1, false);
    check(1, 5, true);

    // The cast is needed because rowAtTop() scrolls the table, while the checks read it as const.
    harness_.tap(rowAtTop(const_cast<engine::TableView*>(table), 0, 155));
    harness_.frames(1);
    // Both rows are checked again, as the mark has to leave character 5 as well as reach character
    // 1.
    check(0, 1, true);
    check(1, 5, false);
    EXPECT_EQ(UserData::getInstance()->getCurrentRole(), 1);
    EXPECT_EQ(row("role"), "1");
    EXPECT_TRUE(faceShows("boss/1.png"));
}

TEST_F(UserInfoLayerTest, CloseButtonPopsAndTheBackKeyAsksTheHost) {
    open();
    // The back key comes first, while the screen is open, to show that it stays; the close button
    // then brings back the plain scene.
    harness_.back();
    harness_.frames(1);
    EXPECT_EQ(harness_.find<UserInfoLayer>(), screen_) << "the back key does not close it";
    harness_.tap({70, 452});
    harness_.frames(1);
    EXPECT_EQ(harness_.scene(), below_);
}

}  // namespace
