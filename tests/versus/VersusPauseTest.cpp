// The pause of one half: that half alone stands still under its dialog, a tool bought there
// reaches the player's HUD, and continuing plays the half on from where it stood.
#include "Scene/GamePkPause.h"
#include "VersusFixture.h"
#include "engine/scene/Scene.h"
#include "player/SkillManager.h"

// Two counts are followed side by side: the player's stock in ItemManager, which starts at 3, and
// the left half's own time tools, which start at 1. The purchase in the dialog must raise both by
// one, to 4 and 2, while the right half stays at 1.
TEST_F(VersusTest, PausingTheLeftHalfLeavesTheRightHalfsTimeRunning) {
    ItemManager* items = ItemManager::getInstance();
    items->setTimeItem(3);
    items->setCoin(1000);
    ScenePK* match = startMatch();
    GamePKLayer* left = match->getLeftLayer();
    GamePKLayer* right = match->getRightLayer();
    h.tap(centreOf(left->getPauseItem()));
    h.frames(1);
    auto* dialog = h.find<GamePkPause>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), left) << "the dialog covers the paused half";
    EXPECT_EQ(dialog->getItemCount(2), 1) << "the half's own count";
    EXPECT_EQ(static_cast<engine::Node*>(h.scene()), match->getParent()) << "nothing is pushed";
    const engine::Rect cover = dialog->getBoundingBox();
    EXPECT_NEAR(cover.size.width, 480, 0.01);
    EXPECT_NEAR(cover.size.height, 330, 0.01);

    // This tap lands where the time tool lies under the dialog. Had it got through, the tool would
    // have been used and the count of 1 would have dropped.
    h.tap(centreOf(left->getControl()->getToolItem(2)));
    h.frames(1);
    EXPECT_EQ(left->getControl()->getToolCount(2), 1) << "the HUD's tools wait under the dialog";
    EXPECT_EQ(items->getTimeItem(), 3);

    // Both clocks are read before the same 3 seconds, so the pause alone explains why one keeps
    // its value and the other loses 3.
    const float leftTime = left->getControl()->getTimeLeft();
    const float rightTime = right->getControl()->getTimeLeft();
    h.seconds(3);
    EXPECT_FLOAT_EQ(left->getControl()->getTimeLeft(), leftTime);
    EXPECT_FLOAT_EQ(right->getControl()->getTimeLeft(), rightTime - 3);
    EXPECT_FALSE(left->getWorld()->isTouchEnabled());
    EXPECT_TRUE(right->getWorld()->isTouchEnabled());

    // The buy button at index 1 sells the tool that the counts know as 2. It costs 300 coins,
    // which takes 1000 to 700.
    h.tap(centreOf(dialog->getFastBuyButton(1)));
    h.frames(1);
    EXPECT_EQ(items->getCoin(), 700);
    EXPECT_EQ(items->getTimeItem(), 4);
    EXPECT_EQ(dialog->getItemCount(2), 2);
    // Button 0 is continue. Afterwards the dialog is out of the scene, so the remaining checks go
    // through the half's control and not through the dialog pointer.
    h.tap(centreOf(dialog->getButton(0)));
    h.frames(1);
    EXPECT_EQ(h.find<GamePkPause>(), nullptr);
    EXPECT_EQ(left->getControl()->getToolCount(2), 2) << "one more time tool for this player";
    EXPECT_EQ(left->getControl()->getToolLabel(2)->getString(), "2");
    EXPECT_EQ(right->getControl()->getToolCount(2), 1) << "the other player's count stays";
    EXPECT_TRUE(left->getWorld()->isTouchEnabled());
    EXPECT_FLOAT_EQ(left->getControl()->getTimeLeft(), leftTime) << "where it stood";
    // The clock falls in whole seconds: 2.05 s take off exactly 2, and the extra 0.05 s leaves the
    // second tick room to land.
    h.seconds(2.05);
    EXPECT_FLOAT_EQ(left->getControl()->getTimeLeft(), leftTime - 2) << "and the clock goes on";
}

// Three rounds are played because a bonus handed out again on resuming would show after any
// continue, not just the first. If a round begins at T, the clock must read T after the continue
// and T - 1 a second later, which is where the next round begins.
TEST_F(VersusTest, EveryContinueResumesTheClockWithoutTheStartBonus) {
    SkillManager* skills = SkillManager::getInstance();
    skills->initSkillInfo("{}");
    // Skill 1 alone gets a value above 0, so no other skill can change the clock.
    for (int id = 1; id <= kSkillCount; ++id) skills->addOneSkill(id, id == 1 ? 6 : 0);
    ScenePK* match = startMatch();
    GamePKLayer* left = match->getLeftLayer();
    GameControl* clock = left->getControl();
    // Checks the premise: without the bonus in the clock at the start, the loop would prove
    // nothing.
    EXPECT_GT(clock->getTimeLeft(), 150) << "48 s more at the start, once";
    for (int pause = 1; pause <= 3; ++pause) {
        const float before = clock->getTimeLeft();
        h.tap(centreOf(left->getPauseItem()));
        h.frames(1);
        auto* dialog = h.find<GamePkPause>();
        ASSERT_NE(dialog, nullptr) << pause;
        h.seconds(2);
        h.tap(centreOf(dialog->getButton(0)));
        h.frames(1);
        EXPECT_FLOAT_EQ(clock->getTimeLeft(), before) << "continue " << pause;
        h.seconds(1.05);
        EXPECT_FLOAT_EQ(clock->getTimeLeft(), before - 1) << "continue " << pause;
    }
    // The manager is shared through getInstance, so it is reset here to keep these skills out of
    // later tests.
    skills->initSkillInfo("{}");
}

TEST_F(VersusTest, AMatchDecidedDuringAPauseTakesTheDialogAwayForGood) {
    ScenePK* match = startMatch();
    GamePKLayer* left = match->getLeftLayer();
    h.tap(centreOf(left->getPauseItem()));
    h.frames(1);
    ASSERT_NE(h.find<GamePkPause>(), nullptr);
    // The right half is passed directly instead of being played, which decides the match while the
    // left half is still paused.
    match->getRightLayer()->gamePass();
    h.frames(1);
    EXPECT_EQ(h.find<GamePkPause>(), nullptr) << "nothing left to continue under the finish";
    // Taking the dialog away must not act like a continue: the left clock stays put for 2 seconds
    // and its field takes no touches.
    const float time = left->getControl()->getTimeLeft();
    h.seconds(2);
    EXPECT_FLOAT_EQ(left->getControl()->getTimeLeft(), time);
    EXPECT_FALSE(left->getWorld()->isTouchEnabled());
}
