/*
 * Works through the results screen: the revive, the coins counted up for the stars, the chain of
 * level-up and task cards, and the placing of the text. The cards open one after another, and
 * pressing OK grants a card's reward in memory and in the save. While a card is open, the buttons
 * that leave the screen do nothing. Experience, items and finished tasks are therefore set up
 * before the game ends, as the chain draws on them. The layout checks at the end measure the
 * pixels of the frame picture and of the text.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "FlowFixture.h"
#include "InkRows.h"
#include "RefusedSaveRow.h"
#include "Scene/LevelUp.h"
#include "engine/render/TextureCache.h"
#include "level/SmallLevel.h"
#include "menus/SceneShopLayer.h"

namespace {

class ResultsTest : public FlowTest {
protected:
    // Presses OK on a results card while the save cannot write `refused`, one of the rows of
    // its reward: the grant is made in memory, and the save keeps none of it.
    void expectRewardKeptWholeOrNotAtAll(PopUpCard* card, const char* refused) {
        ASSERT_NE(card, nullptr);
        // Taken after the game has ended, as what the end itself saved is meant to stay, and
        // before the refusal.
        const auto before = saved();
        harness::refuseWritesOfRow(SqlTool::getInstance()->getDatabasePath(), refused);
        const int coins = ItemManager::getInstance()->getCoin();
        pressOk(card);
        // Proves that the press granted something; with a dead button the unchanged save would
        // pass as well. The card must therefore be one that gives coins.
        ASSERT_GT(ItemManager::getInstance()->getCoin(), coins) << "granted in memory";
        EXPECT_EQ(saved(), before);
    }
};

TEST_F(ResultsTest, ReviveSpendsOneToreplayTheSameLevel) {
    ItemManager::getInstance()->setReviveItem(1);
    GameScene* game = startGame({.chapter = 2, .level = 3});
    game->gameOver();
    GameFinish* finish = results();
    ASSERT_NE(finish->getReviveMenu(), nullptr);
    h.seconds(1);
    h.tap(centreOf(finish->getReviveMenu()->getChildren().front().get()));
    h.frames(2);
    EXPECT_EQ(ItemManager::getInstance()->getReviveItem(), 0);
    // Key 5 is the revive, which went from 1 to 0; the other tools keep their 5.
    EXPECT_EQ(saved()["itemInfo"], R"({"1":5,"2":5,"3":5,"4":5,"5":0})");
    EXPECT_NE(h.find<SceneReady>(), nullptr);
    // A tenth of a second past the delay the game has been built and has logged its start, where
    // the chapter and level show that the same level is played again.
    h.seconds(SceneReady::kBuildDelay + 0.1);
    EXPECT_TRUE(engine::Log::contains("game start: mode 1, boss 0, chapter 2, level 3"));
}

TEST_F(ResultsTest, AThousandTapsOnReviveInOneFrameSpendOne) {
    // With 3 revives the first tap spends one and starts a game; with 0 it opens the shop. In both
    // cases the 999 taps after it must do nothing.
    for (int revives : {3, 0}) {
        SCOPED_TRACE(revives);
        ItemManager::getInstance()->setReviveItem(revives);
        startGame()->gameOver();
        GameFinish* finish = results();
        h.seconds(1);
        const engine::Vec2 at = centreOf(finish->getReviveMenu()->getChildren().front().get());
        std::string script;
        // The touches all stand before the script's frames line, so no frame is asked for between
        // them in which the scene could change and stop the rest.
        for (int i = 0; i < 1000; ++i) {
            const std::string point = std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
            script += "touch down 0 " + point + "touch up 0 " + point;
        }
        h.play(script + "frames 2\n");
        // 3 becomes 2, and 0 stays 0 instead of falling to -1. The new game replaces the results,
        // which leaves one scene, while the shop is pushed over them, which makes two; a push for
        // each tap would show as far more.
        EXPECT_EQ(ItemManager::getInstance()->getReviveItem(), std::max(revives - 1, 0));
        EXPECT_EQ(engine::Director::getInstance().getSceneCount(), revives ? 1u : 2u)
            << "one game start, or one shop over the results";
    }
}

TEST_F(ResultsTest, ReviveWithoutOneOpensTheShopOverTheResults) {
    ItemManager::getInstance()->setReviveItem(0);
    startGame()->gameOver();
    GameFinish* finish = results();
    h.seconds(1);
    finish->click_heart(nullptr);
    h.frames(2);
    EXPECT_NE(h.find<SceneShopLayer>(), nullptr);
    EXPECT_EQ(ItemManager::getInstance()->getReviveItem(), 0);
    // The shop was pushed, so popping it must bring back the very same results object and not a
    // new one.
    engine::Director::getInstance().popScene();
    h.frames(2);
    EXPECT_EQ(h.find<GameFinish>(), finish) << "the results are under the shop";
}

TEST_F(ResultsTest, ChainShowsTheLevelUpThenEachFinishedTaskAndLocksTheButtons) {
    UserData* user = UserData::getInstance();
    ItemManager* items = ItemManager::getInstance();
    // 200 + 102 = 302 exceeds the 220 of level 1, so the pass leaves level 2 with 82.
    user->setUserExp(200);
    // The second argument goes with the reward: 2 gives a time tool and 30 experience, 6 gives 70
    // coins and 70 experience. The cards appear in the order in which the tasks are added here.
    TaskVo* timeTask = finishedTask(3, 2);
    TaskVo* coinTask = finishedTask(13, 6);
    GameScene* game = startGame();
    game->gamePass();
    GameFinish* finish = results();
    ASSERT_TRUE(finish->isLevelUpPending());
    EXPECT_EQ(user->getUserLevel(), 2);
    EXPECT_EQ(user->getUserExp(), 82);

    auto* levelUp = h.find<LevelUp>(finish);
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(levelUp->getRewardTool(), 5);
    EXPECT_EQ(levelUp->getRewardCoins(), 200);
    finish->click_menu(nullptr);
    finish->click_continue(nullptr);
    h.frames(2);
    EXPECT_EQ(h.find<GameFinish>(), finish) << "locked while the card is open";

    // Read while the card is open and before OK, so the differences below are the card's reward
    // alone.
    const int revives = items->getReviveItem();
    const int coins = items->getCoin();
    pressOk(levelUp);
    EXPECT_EQ(items->getReviveItem(), revives + 1);
    EXPECT_EQ(items->getCoin(), coins + 200);
    EXPECT_EQ(saved()["coin"], std::to_string(coins + 200));

    auto* first = h.find<TaskInfo>(finish);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTask(), timeTask);
    EXPECT_TRUE(finish->isTaskPending());
    const int timeTools = items->getTimeItem();
    pressOk(first);
    EXPECT_EQ(items->getTimeItem(), timeTools + 1);
    EXPECT_EQ(user->getUserExp(), 82 + 30);

    auto* second = h.find<TaskInfo>(finish);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTask(), coinTask);
    const int before = items->getCoin();
    pressOk(second);
    EXPECT_EQ(items->getCoin(), before + 70);
    // 82 + 30 + 70 = 182 is under the 480 of level 2, so no further level-up follows the tasks.
    EXPECT_EQ(user->getUserExp(), 82 + 30 + 70);
    EXPECT_TRUE(TaskManager::getInstance()->getProTask().empty());
    EXPECT_EQ(saved()["taskInfo"], "[]");
    EXPECT_FALSE(finish->isTaskPending());

    // The same call that was ignored while the level-up card was open now leaves for the level
    // map.
    finish->click_continue(nullptr);
    h.frames(2);
    EXPECT_NE(h.find<SmallLevel>(), nullptr);
}

TEST_F(ResultsTest, TaskRewardsThatFillTheBarRaiseTheLevelInTheChain) {
    UserData* user = UserData::getInstance();
    // 100 + 102 = 202 is not enough for level 2, so the chain begins with the task. Its 70 makes
    // 272, so the level must be checked again after a task's reward: the level-up card opens and
    // 272 - 220 = 52 remains.
    user->setUserExp(100);
    finishedTask(7, 6);  // +70 experience
    startGame()->gamePass();
    GameFinish* finish = results();
    ASSERT_FALSE(finish->isLevelUpPending()) << "202 of 220";
    pressOk(h.find<TaskInfo>(finish));
    EXPECT_TRUE(finish->isLevelUpPending());
    EXPECT_EQ(user->getUserLevel(), 2);
    EXPECT_EQ(user->getUserExp(), 100 + 102 + 70 - 220);
    EXPECT_EQ(saved()["exp"], "52");
    EXPECT_NE(h.find<LevelUp>(finish), nullptr);
}

TEST_F(ResultsTest, AFinishedTasksExperienceIsSavedWithItsRewardAndOutlastsAQuit) {
    UserData* user = UserData::getInstance();
    finishedTask(7, 2);  // +1 time tool, +30 experience
    startGame()->gamePass();
    GameFinish* finish = results();
    ASSERT_EQ(saved()["exp"], "102");
    pressOk(h.find<TaskInfo>(finish));
    // 102 for the pass and 30 for the task; the sum is under 220, so the level row stays at 1.
    EXPECT_EQ(user->getUserExp(), 132);
    auto rows = saved();
    EXPECT_EQ(rows["exp"], "132");
    EXPECT_EQ(rows["level"], "1");
    EXPECT_EQ(rows["taskInfo"], "[]");

    // Quit before the next game: the next start reads the experience back.
    user->setUserExp(0);
    // With memory set to 0 just before, the 132 can come from nowhere but the save.
    SqlTool::getInstance()->getLoginData();
    EXPECT_EQ(user->getUserExp(), 132);
}

TEST_F(ResultsTest, ALevelUpsRewardIsKeptWholeOrNotAtAll) {
    // 200 + 102 exceeds 220, which opens the level-up card. Refusing its coins must also keep its
    // revive out of the save, though that goes into another row.
    UserData::getInstance()->setUserExp(200);
    startGame()->gamePass();
    expectRewardKeptWholeOrNotAtAll(h.find<LevelUp>(results()), "coin");
}

TEST_F(ResultsTest, AFinishedTasksRewardIsKeptWholeOrNotAtAll) {
    finishedTask(7, 6);  // +70 coins, +70 experience
    startGame()->gamePass();
    // The refused row is the list of tasks. If the coins were saved while the task stayed in the
    // list, its reward could be paid again after a restart.
    expectRewardKeptWholeOrNotAtAll(h.find<TaskInfo>(results()), "taskInfo");
}

TEST_F(ResultsTest, LeavingWhileACardIsOpenGrantsNothingTwice) {
    ItemManager* items = ItemManager::getInstance();
    items->setReviveItem(1);
    finishedTask(7, 5);  // +60 coins
    startGame()->gameOver();
    GameFinish* finish = results();
    auto* card = h.find<TaskInfo>(finish);
    ASSERT_NE(card, nullptr);
    const int coins = items->getCoin();
    h.seconds(0.4);
    const engine::Vec2 ok = centreOf(card->getOkButton());
    // Two taps and then a direct call of the handler, which does not pass through touch, so the
    // card itself has to ignore the repeats.
    h.tap(ok);
    h.tap(ok);
    card->OKBtnClick(nullptr);
    EXPECT_EQ(items->getCoin(), coins + 60) << "one grant for any number of presses";
    // The reward is given at the press, but the chain counts the task as pending until the card
    // has gone; the revive below is used after that.
    EXPECT_TRUE(finish->isTaskPending()) << "until the card has left";
    h.seconds(0.4);
    finish->click_heart(nullptr);
    h.seconds(1);
    EXPECT_NE(h.find<SceneReady>(), nullptr);
    EXPECT_EQ(items->getCoin(), coins + 60);
    EXPECT_EQ(saved()["coin"], std::to_string(coins + 60));
}

// The revive leaves the screen, so it waits, as the menu and continue buttons do, until the
// open card has granted what it shows.
TEST_F(ResultsTest, ReviveWaitsForTheOpenCards) {
    UserData::getInstance()->setUserExp(300);  // over the 220 of level 1: the chain raises it
    TaskVo* task = finishedTask(7, 5);         // +60 coins
    ItemManager* items = ItemManager::getInstance();
    items->setReviveItem(1);
    // Read before the game, so the 260 at the end is the level-up's 200 and the task's 60.
    const int coins = items->getCoin();
    startGame()->gameOver();
    GameFinish* finish = results();
    auto* levelUp = h.find<LevelUp>(finish);
    ASSERT_NE(levelUp, nullptr);
    h.seconds(1);
    const engine::Vec2 revive = centreOf(finish->getReviveMenu()->getChildren().front().get());
    h.tap(revive);
    h.frames(2);
    EXPECT_EQ(h.find<GameFinish>(), finish) << "the level-up card is open";
    // The count is still 1, so the ignored tap did not spend the revive either.
    EXPECT_EQ(items->getReviveItem(), 1);

    pressOk(levelUp);
    EXPECT_EQ(items->getReviveItem(), 2) << "the level-up card's revive";
    EXPECT_EQ(items->getCoin(), coins + 200);
    auto* taskCard = h.find<TaskInfo>(finish);
    ASSERT_NE(taskCard, nullptr);
    h.tap(revive);
    h.frames(2);
    EXPECT_EQ(h.find<GameFinish>(), finish) << "the task card is open";
    // The task is still at the front of the list, so the tap neither dropped it nor skipped its
    // reward.
    EXPECT_EQ(TaskManager::getInstance()->getProTask().front().get(), task);

    pressOk(taskCard);
    h.tap(revive);
    h.frames(2);
    EXPECT_NE(h.find<SceneReady>(), nullptr);
    // One at the start, one from the level-up card, and one spent by this tap.
    EXPECT_EQ(items->getReviveItem(), 1);
    EXPECT_EQ(items->getCoin(), coins + 260);
    EXPECT_EQ(saved()["coin"], std::to_string(coins + 260));
    EXPECT_EQ(saved()["itemInfo"], R"({"1":5,"2":5,"3":5,"4":5,"5":1})");
}

TEST_F(ResultsTest, TheReviveMenuIsSixTenthsOfThePictureAsTheButtonIs) {
    startGame()->gameOver();
    GameFinish* finish = results();
    ASSERT_NE(finish->getReviveMenu(), nullptr);
    const engine::Texture* picture = engine::TextureCache::getInstance().addImage("item/item5.png");
    ASSERT_NE(picture, nullptr);
    // The menu and the button must both report the reduced size as their content size; a scale set
    // on the node alone would leave the full size here and fail.
    const engine::Size expected = picture->contentSize() * 0.6f;
    EXPECT_FLOAT_EQ(finish->getReviveMenu()->getContentSize().width, expected.width);
    EXPECT_FLOAT_EQ(finish->getReviveMenu()->getContentSize().height, expected.height);
    const engine::Node* button = finish->getReviveMenu()->getChildren().front().get();
    EXPECT_FLOAT_EQ(button->getContentSize().width, expected.width) << "the scaled picture";
}

TEST_F(ResultsTest, TwoStarsAddTwoPhasesOfSkillElevenCoins) {
    ItemManager::getInstance()->setCoin(100);
    StageConfig::getInstance()->gameMode = ModeNormal;
    // No game is played: the empty scene gives the director something to replace, and the coins
    // come from the stars alone, 2 x 5 on top of 100.
    h.run(engine::Scene::create());
    auto* finish = GameFinish::create();
    engine::Director::getInstance().replaceScene(finish);
    finish->setState(true, 2);
    h.frames(1);
    // The whole reward is in the balance at once; the label's counting afterwards is only a
    // display of it.
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 110);
    FinishShow* panel = finish->getPanel();
    EXPECT_EQ(panel->getCoinLabel()->getString(), "110");
    h.seconds(0.8);
    EXPECT_EQ(panel->getCoinLabel()->getString(), "110") << "the coin label is still shrinking";
    // About 0.9 s in, the label has gone back to 100 and is within the first phase, which ends at
    // 105; hence the upper bound of 106.
    h.seconds(0.1);
    const int counting = std::stoi(panel->getCoinLabel()->getString());
    EXPECT_GT(counting, 100) << "counts up from the balance before the reward";
    EXPECT_LT(counting, 106);
    h.seconds(2);
    EXPECT_EQ(panel->getLitStars(), 2);
    EXPECT_EQ(panel->getCoinLabel()->getString(), "110");
    // One above the two stars, as it is 4 after three.
    EXPECT_EQ(panel->getCoinPhase(), 3);
}

}  // namespace

// The rows, counted from the top, where the first dark band down the centre column of a
// picture begins and ends.
std::pair<int, int> darkBand(const engine::Image& image) {
    // Dark means nearly opaque with little red. A pixel takes four bytes, and the cast makes the
    // offset be worked out in size_t. The row must lie inside the picture, which the loops below
    // check before they ask.
    const auto dark = [&image](int row) {
        const uint8_t* p =
            &image.rgba[(static_cast<std::size_t>(row) * image.width + image.width / 2) * 4];
        return p[3] > 200 && p[0] < 120;
    };
    int top = 0;
    while (top < image.height && !dark(top)) ++top;
    // The end is the first row that is no longer dark: dark rows 10 to 49 give {10, 50}. A column
    // with no dark row gives the picture's height twice.
    int bottom = top;
    while (bottom < image.height && dark(bottom)) ++bottom;
    return {top, bottom};
}

// The results of a game of `mode`: its panel, with the frame and the text shown.
FinishShow* resultsPanel(harness::Harness& h, GameMode mode, bool passed, int value) {
    StageConfig::getInstance()->gameMode = mode;
    h.run(engine::Scene::create());
    auto* finish = GameFinish::create();
    engine::Director::getInstance().replaceScene(finish);
    finish->setState(passed, value);
    h.frames(1);
    FinishShow* panel = finish->getPanel();
    // Tested from left to right, so each pointer is checked before it is used. The text's texture
    // is needed because its pixels are read later. On a failure the caller gets null and must stop
    // there.
    const bool shown =
        panel && panel->getFrame() && panel->getText() && panel->getText()->getTexture();
    EXPECT_TRUE(shown) << "a frame with a text";
    return shown ? panel : nullptr;
}

// Rows of a label's box, from its top, of its first and its last line's ink.
std::pair<int, int> inkedRows(const engine::Label& label) {
    // The label needs its texture by now, which resultsPanel has checked. Callers take a negative
    // first row to mean that no ink was found.
    return harness::inkedRows(label.getTexture()->pixels(), 64);
}

TEST_F(ResultsTest, TheFailureTextStaysClearOfTheProfileBand) {
    FinishShow* panel = resultsPanel(h, ModeNormal, false, 0);
    ASSERT_NE(panel, nullptr);
    const engine::Sprite* frame = panel->getFrame();
    const engine::Label* text = panel->getText();
    // The dark band at the top of the frame holds the portrait, title and experience bar.
    const engine::Texture& picture = *frame->getTexture();
    const int bandBottom = darkBand(picture.pixels()).second;
    // With no band found, darkBand would return the full height, so this stops a failed search
    // from being used as a measure.
    ASSERT_LT(bandBottom, picture.pixelsHigh() / 2);
    const int first = inkedRows(*text).first;
    ASSERT_GE(first, 0) << "the text shows";
    // Rows of the frame picture, counted from its top, where the text's ink begins.
    const float boxTop = text->getPositionY() + text->getContentSize().height / 2;
    // Positions run up from the bottom of the frame and rows run down from its top, so the
    // distance is turned round. With a picture 400 high, a box top at 300 and the first ink 5 rows
    // into the box, the ink begins at row 400 - (300 - 5) = 105.
    const float inkTopRow = static_cast<float>(picture.pixelsHigh()) - (boxTop - first);
    EXPECT_GE(inkTopRow, bandBottom) << "the text's first line is under the band";
}

TEST_F(ResultsTest, TheResultTextOfACoinLevelSitsInTheBandAboveTheBar) {
    FinishShow* panel = resultsPanel(h, ModeCoinBonus, true, 3);
    ASSERT_NE(panel, nullptr);
    const engine::Sprite* frame = panel->getFrame();
    const engine::Label* text = panel->getText();
    float barTop = 0;
    for (const auto& child : frame->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
        if (menutest::shows(sprite, "UI/progress_base.png")) {
            // The bar's position is taken as its lower edge, so its top is that plus the scaled
            // height. barTop stays 0 if the picture is not among the children, which the assertion
            // below catches.
            barTop = sprite->getPositionY() + sprite->getContentSize().height * sprite->getScaleY();
        }
    }
    ASSERT_GT(barTop, 0) << "the experience bar shows";
    const engine::Texture& picture = *frame->getTexture();
    // The band's first row, counted from the top, becomes a height above the bottom, to compare
    // with positions.
    const float bandTop =
        static_cast<float>(picture.pixelsHigh() - darkBand(picture.pixels()).first);
    const auto [first, last] = inkedRows(*text);
    ASSERT_GE(first, 0) << "the text shows";
    const float boxTop = text->getPositionY() + text->getContentSize().height / 2;
    // With a box top at 300 and ink from row 5 to row 40, the text reaches from 295 down to 260.
    // The upper end may not pass the band's top, nor the lower end the bar's.
    EXPECT_LE(boxTop - static_cast<float>(first), bandTop) << "the text starts in the band";
    EXPECT_GE(boxTop - static_cast<float>(last), barTop) << "the text ends above the bar";
}
