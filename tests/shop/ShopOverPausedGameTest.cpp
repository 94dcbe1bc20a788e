/*
 * Plays a real game, pauses it by its button, buys in a shop pushed on top and closes the shop
 * again. Scene pointers and the remaining time, noted before the shop opens, prove that the same
 * game comes back and that its countdown moves only after the pause dialog's continue button.
 */
#include "Scene/PauseLayer.h"
#include "ShopTestKit.h"
#include "menus/ItemListView.h"
#include "menus/SceneShopLayer.h"
#include "tests/scene/GameFixture.h"

namespace {

// The shop opened from a paused game, as the pause dialog opens it.
class ShopOverPausedGameTest : public GameTest {};

TEST_F(ShopOverPausedGameTest, ClosingTheShopReturnsToTheSamePausedGame) {
    SqlTool::getInstance()->init();
    ItemManager::getInstance()->setCoin(1001);
    GameScene* game = startGame();
    h.seconds(3);
    engine::MenuItem* pause = game->getPauseItem();
    h.tap(pause->convertToWorldSpace(
        {pause->getContentSize().width / 2, pause->getContentSize().height / 2}));
    h.frames(1);
    engine::Director& director = engine::Director::getInstance();
    ASSERT_TRUE(director.isPaused());
    // Noted while the pause dialog is up, since this is the scene that closing the shop must bring
    // back.
    engine::Scene* pauseScreen = h.scene();
    const auto timeLeft = game->getControl()->getTimeLeft();

    director.pushScene(SceneShopLayer::scene());
    h.frames(1);
    h.tap({300, 310});  // the first offer: one eye
    // Two seconds pass in the shop so that a countdown still running underneath would show.
    h.seconds(2);
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 801);
    EXPECT_EQ(ShopScreenTest::row("coin"), "801");
    EXPECT_EQ(game->getControl()->getTimeLeft(), timeLeft) << "the game stood still";
    h.tap({70, 460});  // close
    h.frames(1);
    EXPECT_EQ(h.scene(), pauseScreen);
    EXPECT_TRUE(director.isPaused());

    ASSERT_NE(h.find<PauseLayer>(), nullptr);
    h.tap(centreOf(h.find<PauseLayer>()->getButton(0)));  // continue resumes the game
    h.frames(1);
    EXPECT_EQ(h.find<GameScene>(), game) << "the same game, not a new one";
    EXPECT_FALSE(director.isPaused());
    EXPECT_EQ(game->getControl()->getTimeLeft(), timeLeft);
    h.seconds(2);
    EXPECT_LT(game->getControl()->getTimeLeft(), timeLeft) << "the countdown goes on";
}

}  // namespace
