// The versus halves replace some operations of the game; every callback the game hands to the
// HUD, the field and the pause button, and every call inside the rules, must reach them.
#include "GameFixture.h"
#include "Scene/FindThis.h"

namespace {

// A game that counts the calls of the operations a versus half replaces.
class CountingGame : public GameScene {
public:
    // The constructor is private, so games are made here: built, initialised, then handed to the
    // autorelease pool. The caller does not own the result and must add it to a scene to keep it.
    static CountingGame* create() {
        auto* game = new CountingGame();
        game->init();
        return engine::autoreleased(game);
    }
    // Counts and still runs the real ending.
    void gameOver() override {
        ++overs;
        GameScene::gameOver();
    }
    // Only counts, as do the pause and bomb overrides below. The base operation does not run, so
    // the game carries on after the call.
    void gamePass() override { ++passes; }
    void doPause(engine::MenuItem* /*sender*/) override { ++pauses; }
    void throwBomb() override { ++bombs; }
    // Forwards to the base, because the tests need the tap to take effect on the targets.
    void onPicBoxClick(PicBox* box) override {
        ++clicks;
        GameScene::onPicBoxClick(box);
    }
    void bossDirtyExplor(PicBox* box) override {
        ++landings;
        GameScene::bossDirtyExplor(box);
    }

    int overs = 0;
    int passes = 0;
    int pauses = 0;
    int bombs = 0;
    int clicks = 0;
    int landings = 0;

private:
    CountingGame() = default;
};

class OverridesTest : public GameTest {
protected:
    // Puts the mode, boss flag and chapter into the shared singletons before the game is created,
    // so they are in place for anything that reads them during creation or setLevel. The game
    // joins a running scene before play() starts it, and that scene keeps the returned pointer
    // valid.
    CountingGame* runCountingGame(GameSetup setup) {
        StageConfig::getInstance()->gameMode = setup.mode;
        StageConfig::getInstance()->setIsBoss(setup.boss);
        UserData::getInstance()->setBigLevel(setup.chapter);
        CountingGame* game = CountingGame::create();
        game->setSize(800, 480);
        game->setLevel(setup.chapter, setup.level);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(game);
        h.run(scene);
        game->play();
        return game;
    }
};

}  // namespace

TEST_F(OverridesTest, HudFieldAndPauseButtonReachTheOverrides) {
    // Stocks bombs before the game starts, so that the bomb button has something to use.
    ItemManager::getInstance()->setBombItem(3);
    CountingGame* game = runCountingGame({.mode = ModeVersus, .boss = true});
    ASSERT_NE(tapPicture(game, [game](PicBox* b) { return matchesTarget(game, b); }), nullptr);
    EXPECT_EQ(game->clicks, 1) << "the field's tap handler";
    EXPECT_EQ(game->passes, 0);

    h.tap(centreOf(game->getControl()->getToolItem(4)));
    EXPECT_EQ(game->bombs, 1) << "the bomb button";
    h.tap(centreOf(game->getPauseItem()));
    EXPECT_EQ(game->pauses, 1) << "the pause button";
    // The override swallowed the pause. The director has to keep running, or the boss's throw
    // below would not get its 1.5 seconds.
    EXPECT_FALSE(engine::Director::getInstance().isPaused());

    game->playBossEffect(0);
    h.seconds(1.5);
    EXPECT_EQ(game->landings, 1) << "the boss's throw lands through the override";
    EXPECT_NE(game->getBossSprite(), nullptr) << "a versus attack uses the boss's appearance";

    // One second left and one direct call of the countdown bring the clock to zero, so the single
    // game over is counted without waiting for frames.
    game->getControl()->setTimeLeft(1);
    game->getControl()->countdownFunction(0);
    EXPECT_EQ(game->overs, 1) << "the HUD's time up";
}

TEST_F(OverridesTest, VersusTargetsAskOnePictureAndTheirPanelGrowsToHalf) {
    CountingGame* game = runCountingGame({.mode = ModeVersus});
    EXPECT_EQ(game->getTargetQuota(), 9);
    ASSERT_EQ(game->getTargets().size(), 3u);
    // With a count of one per target, the single tap below is enough to complete a target and open
    // its panel.
    for (const auto& target : game->getTargets()) EXPECT_EQ(target->getCount(), 1);
    ASSERT_NE(tapPicture(game, [game](PicBox* b) { return matchesTarget(game, b); }), nullptr);
    const auto panels = h.findAll<FindThis>();
    ASSERT_FALSE(panels.empty()) << "a tap completes a target of one picture";
    h.seconds(0.4);
    EXPECT_FLOAT_EQ(panels.front()->getScale(), 0.5f);
}
