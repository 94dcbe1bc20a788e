/*
 * Covers the time before play and the break within it: the ready layer with its countdown, the
 * loading under the cover, the help pages and task card of a first game, and the pause dialog with
 * its purchases and its exit. The world stays closed to touch until the countdown and the cards
 * after it are done, so isTouchEnabled tells whether play has begun. The harness moves time on,
 * and scene changes are read after some frames or seconds. Leaving from the ready layer or the
 * pause dialog leads to the start screen, which reloads the level from the save.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Config/Lang.h"
#include "FlowFixture.h"
#include "RefusedSaveRow.h"
#include "Scene/FindThis.h"
#include "Scene/PauseLayer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MessageBox.h"
#include "menus/HelpLayer.h"
#include "menus/QXLGameStartScene.h"
#include "pic/PicBox.h"
#include "pic/PicData.h"
#include "pic/PicFramesCache.h"
#include "pic/PicWorld.h"

namespace {

using ReadyTest = FlowTest;

// The checks fall 0.3, 1.5 and 3.1 s after the tap: during the 3, during the 2, and just past the
// end of the countdown.
TEST_F(ReadyTest, ATapAnywhereRunsTheCountdownOnceAndTheGameStartsThreeSecondsLater) {
    SceneReady* ready = openReady();
    ASSERT_NE(ready->getGame(), nullptr);
    GameReadyLayer* layer = ready->getReadyLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(ready->getTargetPanel()->getText(), nullptr) << "the first targets are shown";
    // The game is already built beneath the ready layer, so its world must refuse touches, or the
    // tap that starts the countdown could also pick a picture.
    EXPECT_FALSE(ready->getGame()->getWorld()->isTouchEnabled());

    h.tap({400, 400});
    EXPECT_EQ(layer->getCount(), 2);
    h.seconds(0.3);
    EXPECT_FLOAT_EQ(ready->getCountDownSprite(3)->getScale(), 0.5f) << "3 first";
    EXPECT_FALSE(layer->getMenu()->isVisible());
    h.tap({400, 400});
    EXPECT_EQ(layer->getCount(), 2) << "touch is off after the first tap";
    h.seconds(1.2);
    EXPECT_FLOAT_EQ(ready->getCountDownSprite(2)->getScale(), 0.5f);
    // The sprite can still be asked for after it has left the tree; the missing parent shows that
    // it is off the screen.
    EXPECT_EQ(ready->getCountDownSprite(3)->getParent(), nullptr);
    EXPECT_FALSE(ready->getGame()->getWorld()->isTouchEnabled());
    h.seconds(1.6);
    EXPECT_TRUE(ready->getGame()->getWorld()->isTouchEnabled()) << "playing";
    EXPECT_EQ(ready->getReadyLayer(), nullptr);
    EXPECT_EQ(h.find<GameReadyLayer>(), nullptr);
}

// Where the HUD's buttons and labels lie under the ready layer.
struct HudSpot {
    const char* name;
    // A function and not a node, because the parameters are made when the tests are registered,
    // before there is a game to take nodes from.
    std::function<engine::Node*(const GameScene*)> node;
};
// GoogleTest finds this function by its name and prints the spot's name instead of the raw bytes
// of the struct.
void PrintTo(const HudSpot& spot, std::ostream* out) {
    *out << spot.name;
}

class ReadyOverTheHudTest : public FlowTest, public ::testing::WithParamInterface<HudSpot> {};

// The HUD is built and visible beneath the ready layer, so a tap there lies over both. The ready
// layer has to take it whole, which is why the tools, the clock and the pause are all checked for
// no effect.
TEST_P(ReadyOverTheHudTest, ATapWhereTheHudLiesStartsTheCountdownAndNothingElse) {
    SceneReady* ready = openReady();
    GameScene* game = ready->getGame();
    engine::Node* spot = GetParam().node(game);
    ASSERT_NE(spot, nullptr);
    ASSERT_TRUE(spot->isVisible());
    h.tap(centreOf(spot));
    EXPECT_EQ(ready->getReadyLayer()->getCount(), 2) << "the countdown runs";
    h.frames(2);
    const ItemManager* items = ItemManager::getInstance();
    // The tools start at 5 and the clock at 60 s, so a tap that reached a tool could show as a 4,
    // a changed clock or a disabled button.
    EXPECT_EQ(items->getEyeItem(), 5);
    EXPECT_EQ(items->getTimeItem(), 5);
    EXPECT_EQ(items->getCleanItem(), 5);
    EXPECT_FLOAT_EQ(game->getControl()->getTimeLeft(), 60);
    for (int tool = 1; tool <= 3; ++tool) {
        EXPECT_TRUE(game->getControl()->getToolItem(tool)->isEnabled()) << "no cool-down";
    }
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
    // The pause dialog would be a second scene on the director's stack.
    EXPECT_EQ(engine::Director::getInstance().getSceneCount(), 1u) << "no pause dialog";
}

// The last argument turns the spots' names into the endings of the test names, so they must be
// unique and hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryButtonAndLabel, ReadyOverTheHudTest,
    ::testing::Values(
        HudSpot{"eye", [](const GameScene* g) { return g->getControl()->getToolItem(1); }},
        HudSpot{"time", [](const GameScene* g) { return g->getControl()->getToolItem(2); }},
        HudSpot{"clean", [](const GameScene* g) { return g->getControl()->getToolItem(3); }},
        HudSpot{"pause", [](const GameScene* g) { return g->getPauseItem(); }},
        HudSpot{"targetName",
                [](const GameScene* g) { return g->getControl()->getSlotNameItem(0); }},
        HudSpot{"targetCount",
                [](const GameScene* g) { return g->getControl()->getSlotCountItem(0); }}),
    [](const ::testing::TestParamInfo<HudSpot>& info) { return std::string(info.param.name); });

TEST_F(ReadyTest, TheFieldsAtlasesAreDecodedByTheLoaderWhileTheCoverIsUp) {
    chooseGame({});
    h.run(SceneReady::scene());
    // Stops 0.2 s before the game is built, when the loader must have delivered the atlases; the
    // 0.3 s further down carry the run 0.1 s past that moment.
    h.seconds(SceneReady::kBuildDelay - 0.2);
    SceneReady* ready = h.find<SceneReady>();
    ASSERT_EQ(ready->getGame(), nullptr) << "still under the cover";
    const std::vector<std::string> atlases = PicData::getInstance()->atlasFiles();
    ASSERT_FALSE(atlases.empty());
    std::vector<engine::Texture*> preloaded;
    for (const std::string& atlas : atlases) {
        preloaded.push_back(engine::TextureCache::getInstance().textureForKey(atlas));
        EXPECT_NE(preloaded.back(), nullptr) << atlas;
    }
    h.seconds(0.3);
    ASSERT_NE(ready->getGame(), nullptr);
    for (PicBox* box : ready->getGame()->getWorld()->getBoxes()) {
        const PicFramesCache::Frames& frames = PicBox::framesOf(box->getInfo());
        ASSERT_FALSE(frames.empty());
        // The lists atlases and preloaded share one order, so the position of the box's file in
        // the first gives its texture in the second. Comparing pointers shows that the build did
        // not make a second texture of the same atlas.
        const auto at = std::find(atlases.begin(), atlases.end(), box->getInfo()->imageFile);
        ASSERT_NE(at, atlases.end());
        EXPECT_EQ(frames.front()->getTexture(), preloaded[at - atlases.begin()])
            << box->getInfo()->key << " is cut from the atlas the loader decoded";
    }
}

TEST_F(ReadyTest, BackOnTheReadyLayerLeavesWithoutChangingTheLevel) {
    // The level must be in the save too, because the start screen reads it back from there and
    // would otherwise replace the 5 in memory.
    SqlTool::getInstance()->saveLevelInfo(3, 5);
    SceneReady* ready = openReady({.chapter = 3, .level = 5});
    // The first entry of the menu is the back button, where a tap leaves instead of starting the
    // countdown.
    h.tap(centreOf(ready->getReadyLayer()->getMenu()->getChildren().front().get()));
    h.seconds(1.2);
    EXPECT_NE(h.find<QXLGameStartScene>(), nullptr);
    EXPECT_EQ(UserData::getInstance()->getSmallLevel(), 5) << "as the start screen reloads it";
    EXPECT_EQ(saved()["smallLevel"], "5");
}

TEST_F(ReadyTest, TheFirstGameWaitsForTheHelpPagesAndTheFirstTask) {
    // At step 2 the help opens after the countdown, and the task card follows it; both hold back
    // play.
    UserData::getInstance()->setTuturialStep(2);
    TaskManager::getInstance()->addANewTask(TaskManager::getInstance()->getRandomTask());
    GameScene* game = playFromReady();
    HelpLayer* help = h.find<HelpLayer>();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(game->getWorld()->isTouchEnabled());
    // With kPageCount pages, kPageCount - 1 clicks reach the last one, and one more closes the
    // help.
    for (int page = 1; page <= HelpLayer::kPageCount; ++page) help->onForwardClick(nullptr);
    h.frames(1);
    TaskInfo* card = h.find<TaskInfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getTask()->getTaskId(), 1);
    EXPECT_FALSE(game->getWorld()->isTouchEnabled());
    pressOk(card);
    EXPECT_TRUE(game->getWorld()->isTouchEnabled());
    // Once the card is closed the step has gone from 2 to 3 in the save as well, so a later start
    // does not find step 2 again.
    EXPECT_EQ(UserData::getInstance()->getTuturialStep(), 3);
    EXPECT_EQ(saved()["tuturial"], "3");
    EXPECT_EQ(saved()["taskInfo"], "[]");
}

// The help pages alive, held by anyone.
int livePagesOfTheHelp() {
    int alive = 0;
    for (int page = 1; page <= HelpLayer::kPageCount; ++page) {
        const std::string picture = "tutorial/" + std::to_string(page) + ".png";
        // Textures from files go by their full path, so the short name is resolved before the
        // lookup.
        const std::string path = engine::FileUtils::getInstance().fullPathForFilename(picture);
        if (engine::Texture::findLive(path)) ++alive;
    }
    return alive;
}

TEST_F(ReadyTest, TheHelpKeepsOnlyThePageShownAndNoneOnceClosed) {
    UserData::getInstance()->setTuturialStep(2);
    playFromReady();
    HelpLayer* help = h.find<HelpLayer>();
    ASSERT_NE(help, nullptr);
    // Stops on the last page, and the click back then shows the one before it. Turning both ways
    // matters, as a page kept after either turn would raise the count above 1.
    for (int page = 1; page < HelpLayer::kPageCount; ++page) help->onForwardClick(nullptr);
    help->onBackClick(nullptr);
    h.frames(1);
    EXPECT_EQ(help->getPage(), HelpLayer::kPageCount - 1);
    EXPECT_EQ(livePagesOfTheHelp(), 1);
    // The first click returns to the last page and the second closes the help.
    help->onForwardClick(nullptr);
    help->onForwardClick(nullptr);
    h.frames(2);
    ASSERT_EQ(h.find<HelpLayer>(), nullptr);
    EXPECT_EQ(livePagesOfTheHelp(), 0);
}

TEST_F(ReadyTest, ACoinLevelShowsTheCoinCaptionAndInstruction) {
    SceneReady* ready = openReady({.mode = ModeCoinBonus});
    const std::string instruction = Lang::getInstance()->getValueByKey("find_thing_coin_txt");
    EXPECT_EQ(ready->getTargetPanel()->getText()->getString(), instruction);
    bool caption = false;
    // The caption is looked for among all labels of the layer, and |= keeps a match found earlier
    // in the loop. The text and the yellow must belong to the same label.
    for (engine::Label* label : h.findAll<engine::Label>(ready->getReadyLayer())) {
        caption |= label->getString() == Lang::getInstance()->getValueByKey("find_thing_coin") &&
                   label->getColor() == engine::Color3B{255, 255, 0};
    }
    EXPECT_TRUE(caption);
}

using PauseTest = FlowTest;

TEST_F(PauseTest, QuickPurchasesAreRefusedAtThePriceAndSavedAbove) {
    ItemManager* items = ItemManager::getInstance();
    GameScene* game = playFromReady();
    // The eye tool costs 200 and the balance must exceed the price: 200 is refused and changes
    // nothing, while 201 buys the tool and leaves 1.
    items->setCoin(200);
    h.tap(centreOf(game->getPauseItem()));
    h.frames(2);
    PauseLayer* pause = h.find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(engine::Director::getInstance().isPaused());
    // Labels are numbered from 1 and purchase buttons from 0, so the eye tool is label 1 and
    // button 0.
    EXPECT_EQ(pause->getItemLabel(1)->getString(), "5");

    h.tap(centreOf(pause->getFastBuyButton(0)));
    EXPECT_EQ(items->getCoin(), 200);
    EXPECT_EQ(items->getEyeItem(), 5);
    EXPECT_EQ(engine::MessageBox::recorded().size(), 1u) << "not enough coins";

    items->setCoin(201);
    h.tap(centreOf(pause->getFastBuyButton(0)));
    EXPECT_EQ(items->getCoin(), 1);
    EXPECT_EQ(items->getEyeItem(), 6);
    EXPECT_EQ(pause->getItemLabel(1)->getString(), "6");
    EXPECT_EQ(pause->getCoinLabel()->getString(), "1");
    EXPECT_EQ(saved()["coin"], "1");
    EXPECT_EQ(saved()["itemInfo"], R"({"1":6,"2":5,"3":5,"4":5,"5":5})");

    items->setCoin(250);
    h.tap(centreOf(pause->getFastBuyButton(1)));
    EXPECT_EQ(items->getCoin(), 250) << "the time tool costs 300";
    EXPECT_EQ(items->getTimeItem(), 5);
    EXPECT_EQ(engine::MessageBox::recorded().size(), 1u);

    // Button 1 is the locked restart and button 0 resumes; button 3, used further down, saves and
    // quits.
    h.tap(centreOf(pause->getButton(1)));
    EXPECT_NE(h.find<PauseLayer>(), nullptr) << "restart is locked";
    h.tap(centreOf(pause->getButton(0)));
    h.frames(2);
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
    // The tool was bought in the dialog, so the HUD must read the count again on resuming or it
    // would still show 5.
    EXPECT_EQ(game->getControl()->getToolLabel(1)->getString(), "6") << "the HUD re-read";
}

TEST_F(PauseTest, AQuickPurchaseKeepsItsPaymentOnlyWithItsTool) {
    GameScene* game = playFromReady();
    // This changes memory alone, so the save still has 0 coins. With the tool's row refused, the
    // coin row must stay at 0; a 1 there would be a payment saved without its tool.
    ItemManager::getInstance()->setCoin(201);
    harness::refuseWritesOfRow(SqlTool::getInstance()->getDatabasePath(), "itemInfo");
    h.tap(centreOf(game->getPauseItem()));
    h.frames(2);
    PauseLayer* pause = h.find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    h.tap(centreOf(pause->getFastBuyButton(0)));
    ASSERT_EQ(ItemManager::getInstance()->getCoin(), 1) << "bought in memory";
    EXPECT_EQ(saved()["coin"], "0");
}

TEST_F(PauseTest, SaveAndQuitLeavesTheLevelAsItWas) {
    SqlTool::getInstance()->saveLevelInfo(1, 4);
    GameScene* game = playFromReady({.chapter = 1, .level = 4});
    game->doPause(game->getPauseItem());
    h.frames(2);
    PauseLayer* pause = h.find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    h.tap(centreOf(pause->getButton(3)));
    h.frames(2);
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
    EXPECT_NE(h.find<QXLGameStartScene>(), nullptr);
    EXPECT_EQ(UserData::getInstance()->getSmallLevel(), 4);
    EXPECT_EQ(saved()["smallLevel"], "4");
}

TEST_F(PauseTest, AfterSaveAndQuitTheStartScreenIsTheOnlySceneAndTheGameIsGone) {
    size_t afterTwo = 0;
    for (int quit = 1; quit <= 20; ++quit) {
        GameScene* game = playFromReady();
        h.tap(centreOf(game->getPauseItem()));
        h.frames(2);
        PauseLayer* pause = h.find<PauseLayer>();
        ASSERT_NE(pause, nullptr) << quit;
        h.tap(centreOf(pause->getButton(3)));
        h.frames(2);
        ASSERT_NE(h.find<QXLGameStartScene>(), nullptr) << quit;
        // A single scene shows that both the dialog and the game beneath it have left the stack.
        ASSERT_EQ(engine::Director::getInstance().getSceneCount(), 1u) << quit;
        // Measured after the second quit, since the first rounds may fill caches that stay. A
        // picture left behind by each later game would push the final total above this.
        if (quit == 2) afterTwo = engine::Texture::liveBytes();
    }
    EXPECT_LE(engine::Texture::liveBytes(), afterTwo)
        << "the pictures of 18 more abandoned games are not held";
}

TEST_F(PauseTest, TheDialogListsTheTasksInProgress) {
    PauseLayer* pause = pauseWithTwoTasks();
    ASSERT_NE(pause, nullptr);
    int lines = 0;
    for (engine::Label* label : h.findAll<engine::Label>(pause)) {
        // The task lines are told from the dialog's other labels by this z-order alone, so
        // changing it in the dialog breaks the count here.
        if (label->getLocalZOrder() == 9999) ++lines;
    }
    EXPECT_EQ(lines, 2);
}

}  // namespace
