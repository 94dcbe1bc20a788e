/*
 * Checks the step that turns a string and a style into an image, along with the font lookup it
 * relies on. Layout is judged from the pixels: the tests measure the image or the rectangle of
 * drawn pixels in it, or compare whole images with one whose line breaks were written by hand.
 * This keeps them independent of exact glyph shapes. The font registry and the log are shared
 * state, so the fixture resets them around the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/TextRasterizer.h"
#include "tests/engine/RenderTestSupport.h"

namespace engine {
namespace {

using namespace testing_support;

// The smallest rectangle (pixels, origin top left) holding every drawn pixel.
struct Ink {
    // The limits start inside out, so the first drawn pixel replaces all four. If nothing is
    // drawn, right stays at -1, which a caller can test for.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// Scans the whole image and counts a pixel as drawn when its alpha is not 0. The limits are
// inclusive: a single drawn pixel at (3, 5) gives left = right = 3 and top = bottom = 5.
Ink inkOf(const Image& image) {
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (pixelAt(image, x, y).a == 0) continue;
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
                   std::max(ink.bottom, y)};
        }
    }
    return ink;
}

// One unwrapped block of text in `fontName` at `size`.
TextStyle plain(const std::string& fontName, float size) {
    TextStyle style;
    style.fontName = fontName;
    style.fontSize = size;
    return style;
}

class LabelTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests count and search log lines, so entries left by an earlier test would change
        // their results.
        FontRegistry::getInstance().reset();
        Log::clear();
    }
    // Some tests register fonts, including unusable ones, which must not leak into other suites.
    void TearDown() override { FontRegistry::getInstance().reset(); }
    static TextStyle boxed(Size box, TextHAlignment h, TextVAlignment v) {
        // Font and size are fixed here, so a test that needs another size has to change the
        // returned style.
        return {"Arial", 24, box, h, v};
    }
};

TEST_F(LabelTextTest, UnregisteredFontsFallBackToTheCjkFontWithOneLogLine) {
    // Written as escaped bytes, so the encoding of this source file cannot alter the name.
    const std::string gbkName = "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA";
    EXPECT_EQ(FontRegistry::getInstance().fileForFont(gbkName), FontRegistry::kFallbackFile);
    // The repeated lookup is deliberate: the count below must still be 1, not one line per lookup.
    EXPECT_EQ(FontRegistry::getInstance().fileForFont(gbkName), FontRegistry::kFallbackFile);
    EXPECT_EQ(
        std::count_if(Log::lines().begin(), Log::lines().end(),
                      [](const std::string& l) { return l.find("not registered") != l.npos; }),
        1);
    RasterizedText text = rasterizeText("\xE4\xBD\xA0\xE5\xA5\xBD ok", plain(gbkName, 25));
    EXPECT_TRUE(text.fontFound);
    EXPECT_GT(text.image.width, 40);
    EXPECT_GE(text.image.height, 25);
}

TEST_F(LabelTextTest, TextSizeFollowsLengthSizeAndLineBreaks) {
    const Image one = rasterizeText("Level", plain("Arial", 20)).image;
    const Image longer = rasterizeText("Level Level", plain("Arial", 20)).image;
    const Image bigger = rasterizeText("Level", plain("Arial", 40)).image;
    const Image twoLines = rasterizeText("Level\nLevel", plain("Arial", 20)).image;
    // Multiplying before dividing gives a factor of 1.5 in integers; width * (3 / 2) would be the
    // plain width.
    EXPECT_GT(longer.width, one.width * 3 / 2);
    EXPECT_GT(bigger.height, one.height * 3 / 2);
    EXPECT_GT(twoLines.height, one.height * 3 / 2);
    // The image is as wide as its widest line, and both lines here are the same word.
    EXPECT_EQ(twoLines.width, one.width);
    // Text is drawn white; its coverage is in alpha so a label can tint it.
    const Ink ink = inkOf(one);
    // Without any ink the limits would still be inside out, and their midpoint would lie far
    // outside the image.
    ASSERT_GE(ink.right, 0);
    EXPECT_EQ(pixelAt(one, (ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2).r, 255);
}

TEST_F(LabelTextTest, EmptyTextDrawsNothingButTheFontIsFound) {
    RasterizedText text = rasterizeText("", plain("Arial", 20));
    // Empty text and an unusable font both give an empty image, so this flag is what tells them
    // apart.
    EXPECT_TRUE(text.fontFound);
    EXPECT_TRUE(text.image.empty());
}

TEST_F(LabelTextTest, BoxAlignsTheTextHorizontallyAndVertically) {
    const Size box{300, 100};
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        bool nearLeft, nearRight, nearTop, nearBottom;
    };
    // In a 300 x 100 box, "near" means ink within about 10 pixels of a side or 15 of the top or
    // bottom. The centred case must be near none of the four edges.
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, true, false, true, false},
        {TextHAlignment::Right, TextVAlignment::Bottom, false, true, false, true},
        {TextHAlignment::Center, TextVAlignment::Center, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        const Image image = rasterizeText("Hi", boxed(box, c.h, c.v)).image;
        ASSERT_EQ(image.width, 300);
        ASSERT_EQ(image.height, 100);
        const Ink ink = inkOf(image);
        EXPECT_EQ(ink.left < 10, c.nearLeft);
        EXPECT_EQ(ink.right > 290, c.nearRight);
        EXPECT_EQ(ink.top < 15, c.nearTop);
        EXPECT_EQ(ink.bottom > 85, c.nearBottom);
        if (!c.nearLeft && !c.nearRight) {
            // Half of the 300 pixel box is 150. The tolerance allows for uneven blank space beside
            // the glyphs.
            EXPECT_NEAR((ink.left + ink.right) / 2, 150, 6);
        }
    }
}

TEST_F(LabelTextTest, LongTextWrapsToTheBoxWidth) {
    const std::string text = "one two three four five six seven eight nine ten";
    const Image wide = rasterizeText(text, plain("Arial", 20)).image;
    const Image wrapped =
        rasterizeText(text, boxed({150, 200}, TextHAlignment::Left, TextVAlignment::Top)).image;
    const Ink ink = inkOf(wrapped);
    EXPECT_LE(ink.right, 150);
    // The unwrapped image is one line high, so the wrapped ink has to span more than two such
    // lines.
    EXPECT_GT(ink.bottom - ink.top, wide.height * 2);
}

TEST_F(LabelTextTest, ALineNeverStartsWithClosingPunctuation) {
    // "测试测试" fits the box, the comma after it does not.
    const float fits =
        static_cast<float>(rasterizeText("测试测试", plain("Arial", 24)).image.width);
    // The 2 spare pixels absorb rounding for the four characters but are too few for a fifth.
    const TextStyle style = boxed({fits + 2, 100}, TextHAlignment::Left, TextVAlignment::Top);
    const Image wrapped = rasterizeText("测试测试，好", style).image;
    // Equal pixels mean the automatic break fell exactly where the hand-written one is.
    EXPECT_EQ(wrapped.rgba, rasterizeText("测试测\n试，好", style).image.rgba)
        << "the last character before the comma goes down with it";
    EXPECT_NE(wrapped.rgba, rasterizeText("测试测试\n，好", style).image.rgba);
}

TEST_F(LabelTextTest, ALineThatFitsItsBoxIsNotBrokenAgain) {
    // The second line fits a box of its own width exactly and takes no extra line.
    const std::string lines = "分享游戏\n第一次分享成功奖励50\n金币";
    // The breaks are written out here, so this image gives the expected height of three lines.
    const Image plainLines = rasterizeText(lines, plain("Arial", 26)).image;
    const float width =
        static_cast<float>(rasterizeText("第一次分享成功奖励50", plain("Arial", 26)).image.width);
    // The box is as wide as the measured second line, with no slack. One break too many would make
    // a fourth line and taller ink.
    TextStyle style = boxed({width, 200}, TextHAlignment::Left, TextVAlignment::Top);
    // boxed() sets 24, but the width was measured at 26, and the two must match.
    style.fontSize = 26;
    const Ink wrapped = inkOf(rasterizeText("分享游戏\n第一次分享成功奖励50金币", style).image);
    const Ink expected = inkOf(plainLines);
    EXPECT_EQ(wrapped.bottom - wrapped.top, expected.bottom - expected.top) << "three lines";
}

TEST_F(LabelTextTest, RegisteredFontsAreUsedAndBrokenOnesAreReported) {
    FontRegistry::getInstance().registerFont("Broken", dataFile("corrupt.ttf"));
    FontRegistry::getInstance().registerFont("Missing", dataFile("absent.ttf"));
    for (const char* name : {"Broken", "Missing"}) {
        SCOPED_TRACE(name);
        // Cleared for each font, so the second one cannot pass on the line logged for the first.
        Log::clear();
        RasterizedText text = rasterizeText("x", plain(name, 20));
        EXPECT_FALSE(text.fontFound);
        EXPECT_TRUE(text.image.empty());
        EXPECT_TRUE(Log::contains("cannot open font"));
    }
    FontRegistry::getInstance().registerFont("Good", FontRegistry::kFallbackFile);
    EXPECT_TRUE(rasterizeText("x", plain("Good", 20)).fontFound);
    // "Good" names the same file as the fallback, so the picture could not show which route was
    // taken. The missing log line does.
    EXPECT_FALSE(Log::contains("\"Good\" is not registered"));
}

}  // namespace
}  // namespace engine
