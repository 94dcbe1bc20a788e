/*
 * Checks that a label takes its size from its text and font size, or from a fixed box when one is
 * given, and that colour and opacity reach the drawn quad and not the texture. It also covers the
 * two cases without a picture: an empty label, which exists but draws nothing, and a font that
 * cannot be used, which yields no label at all. The drawing tests add the label to the scene and
 * call step() before they read the quads.
 */
#include <gtest/gtest.h>

#include "engine/render/FontRegistry.h"
#include "engine/render/Label.h"
#include "tests/engine/RenderTestSupport.h"

namespace engine {
namespace {

using namespace testing_support;

using LabelTest = SceneTest;

TEST_F(LabelTest, ContentSizeIsKnownHeadlessAndFollowsTheText) {
    Label* label = Label::create("Hello", "Arial", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 30);
    EXPECT_GE(one.height, 24);
    label->setString("Hello Hello");
    // The new text has over twice the characters, so a factor of 1.5 leaves room for differences
    // in glyph widths.
    EXPECT_GT(label->getContentSize().width, one.width * 1.5f);
    label->setFontSize(48);
    EXPECT_GT(label->getContentSize().height, one.height * 1.5f);
    EXPECT_EQ(label->getString(), "Hello Hello");
}

TEST_F(LabelTest, BoxDimensionsAreTheContentSizeWhateverTheText) {
    Label* label =
        Label::create("", "Arial", 24, {144, 48}, TextHAlignment::Left, TextVAlignment::Bottom);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(144, 48));
    // With no text there is no texture, yet the box is still reported as the size.
    EXPECT_EQ(label->getTexture(), nullptr);
    label->setString("12");
    EXPECT_EQ(label->getContentSize(), Size(144, 48));
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getTexture()->contentSize(), Size(144, 48));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Left);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Bottom);
}

TEST_F(LabelTest, ColourTintsTheDrawnQuadWithoutDrawingTheTextAgain) {
    Label* label = Label::create("Coins", "Arial", 26);
    label->setPosition(200, 100);
    scene->addChild(label);
    Texture* before = label->getTexture();
    label->setColor({250, 227, 33});
    label->setOpacity(200);
    step();
    // The same texture pointer as before the tint shows that the text was not rasterized again.
    EXPECT_EQ(label->getTexture(), before);
    ASSERT_EQ(drawn().quads().size(), 1u);
    // The label's opacity arrives as the alpha of the vertex colour.
    EXPECT_EQ(drawn().quads()[0].topLeft.color, (Color4B{250, 227, 33, 200}));
    // The label is anchored at its centre, so its left edge lies half its width to the left of x =
    // 200.
    EXPECT_NEAR(drawn().quads()[0].bottomLeft.position.x, 200 - label->getContentSize().width / 2,
                1e-3);
}

TEST_F(LabelTest, EmptyLabelDrawsNothing) {
    scene->addChild(Label::create("", "Arial", 20));
    step();
    EXPECT_TRUE(drawn().quads().empty());
}

TEST_F(LabelTest, BrokenFontGivesNoLabelAndALogLine) {
    FontRegistry::getInstance().registerFont("Broken", dataFile("corrupt.ttf"));
    EXPECT_EQ(Label::create("x", "Broken", 20), nullptr);
    EXPECT_TRUE(Log::contains("Label: cannot draw \"x\" in font \"Broken\""));
    // The registry is shared between tests, so the broken entry must not stay behind.
    FontRegistry::getInstance().reset();
    step();
}

}  // namespace
}  // namespace engine
