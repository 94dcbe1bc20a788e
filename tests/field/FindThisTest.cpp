// The target panel: its lines, the coin level's instruction, its growth and its exit.
#include "Config/Lang.h"
#include "FieldFixture.h"
#include "Scene/FindThis.h"
#include "engine/render/Label.h"

namespace {

class FindThisTest : public FieldTest {
protected:
    // A panel at the centre of a running scene.
    FindThis* showPanel() {
        // The panel has to sit under a running scene so that the time stepped by the harness
        // reaches its actions. The tests compare its exit with the starting height of 240.
        FindThis* panel = FindThis::create();
        EXPECT_NE(panel, nullptr);
        panel->setPosition(400, 240);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(panel, 10);
        h.run(scene);
        return panel;
    }
};

}  // namespace

TEST_F(FindThisTest, AtMostThreeLinesAreShownInGreenLowOnTheCard) {
    StageConfig::getInstance()->gameMode = ModeNormal;
    FindThis* panel = showPanel();
    // Four lines go in and the fourth is dropped. Each kept line brings its own newline, so the
    // text also ends in one.
    panel->showThings({"apple x 3", "fruit x 2", "toy x 1", "ball x 4"}, false);
    engine::Label* text = panel->getText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "apple x 3\nfruit x 2\ntoy x 1\n");
    EXPECT_EQ(text->getColor(), (engine::Color3B{0, 255, 0}));
    EXPECT_EQ(text->getFontSize(), 32);
    EXPECT_EQ(text->getParent(), panel->getCard());
    const engine::Size card = panel->getCard()->getContentSize();
    EXPECT_EQ(text->getPosition(), engine::Vec2(card.width * 0.5f, card.height * 0.5f - 20));

    panel->showThings({"kite x 1"}, false);
    EXPECT_EQ(panel->getText(), text) << "the label is reused";
    EXPECT_EQ(text->getString(), "kite x 1\n");
    // An empty list clears the string but keeps the label for the next call.
    panel->showThings({}, false);
    EXPECT_EQ(text->getString(), "");
}

TEST_F(FindThisTest, InACoinLevelTheInstructionIsShownInYellowInsteadOfTheLines) {
    StageConfig::getInstance()->gameMode = ModeCoinBonus;
    FindThis* panel = showPanel();
    panel->showThings({"apple x 3"}, false);
    engine::Label* text = panel->getText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), Lang::getInstance()->getValueByKey("find_thing_coin_txt"));
    EXPECT_FALSE(text->getString().empty());
    EXPECT_EQ(text->getColor(), (engine::Color3B{255, 255, 0}));
    EXPECT_EQ(panel->getCard()->getChildrenCount(), 1u);
}

TEST_F(FindThisTest, AStayingPanelGrowsToItsScaleAndWobblesOnce) {
    // Hiding takes the panel off its scene, so each target scale gets a new panel. That also
    // checks that a new one starts from 0.8 and not from the 0.5 set on another.
    for (const float target : {0.8f, 0.5f}) {
        FindThis* panel = showPanel();
        EXPECT_FLOAT_EQ(panel->getTargetScale(), 0.8f);
        panel->setTargetScale(target);  // the versus rules set 0.5
        panel->showThings({"apple x 3"}, false);
        EXPECT_FLOAT_EQ(panel->getScale(), 0.01f);
        // For a target of 0.8 the scale is sampled near 0.8 at 0.5 s, near 0.7 at the dip of the
        // wobble at 0.55 s, and back at 0.8 by 0.7 s.
        h.seconds(0.5);
        EXPECT_NEAR(panel->getScale(), target, 0.02f);
        h.seconds(0.05);
        EXPECT_NEAR(panel->getScale(), target - 0.1f, 0.02f);
        h.seconds(0.15);
        EXPECT_NEAR(panel->getScale(), target, 0.001f);
        h.seconds(5);
        EXPECT_NE(panel->getParent(), nullptr) << "stays until hidden";
        // The extra reference keeps the panel readable once the exit has detached it from its
        // parent.
        engine::RefPtr<FindThis> held(panel);
        panel->hide();
        h.seconds(0.2);
        EXPECT_FLOAT_EQ(panel->getPositionX(), 400);
        EXPECT_LT(panel->getPositionY(), 240);
        h.seconds(0.25);
        EXPECT_EQ(panel->getParent(), nullptr);
    }
}

TEST_F(FindThisTest, AnAutoHidingPanelLivesAboutOnePointSevenSeconds) {
    StageConfig::getInstance()->gameMode = ModeNormal;
    FindThis* panel = showPanel();
    engine::RefPtr<FindThis> held(panel);
    panel->showThings({"apple x 3"}, true);
    // The times add up from the call: full size by 0.3 s, still in place at 1.3 s, on its way out
    // but attached at 1.6 s, and detached by 1.75 s.
    h.seconds(0.3);
    EXPECT_NEAR(panel->getScale(), 0.8f, 0.001f);
    h.seconds(1.0);
    EXPECT_FLOAT_EQ(panel->getPositionY(), 240) << "waits a second at full size";
    h.seconds(0.3);
    EXPECT_NE(panel->getParent(), nullptr);
    h.seconds(0.15);
    EXPECT_EQ(panel->getParent(), nullptr);
    // The last position is below the bottom edge of the screen, and it can still be read because
    // of the held reference.
    EXPECT_FLOAT_EQ(panel->getPositionY(), -10);
}
