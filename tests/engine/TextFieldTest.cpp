/*
 * Types into a TextField through the director's TextInput and checks the text it keeps apart from
 * the text its label draws. The label may show a placeholder, a blinking caret or just the end of
 * a long text, while getString gives what was typed. The fixture puts a field with a 200 x 50 box
 * in the scene and records the keyboard's showing and hiding, so tests can also check that the
 * keyboard is given back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "InkRows.h"
#include "engine/core/Log.h"
#include "engine/render/FontRegistry.h"
#include "engine/ui/TextField.h"
#include "tests/engine/RenderTestSupport.h"

namespace engine {
namespace {

using namespace testing_support;

class TextFieldTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        input().setKeyboardListener([this](bool shown) { keyboard.push_back(shown); });
        field = TextField::create("<name>", "Arial", 34, {200, 50});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // field without checking it.
        ASSERT_NE(field, nullptr);
        scene->addChild(field);
    }
    void TearDown() override {
        // The listener captures this fixture while the TextInput belongs to the director, so it is
        // taken off before the fixture goes away.
        input().setKeyboardListener({});
        SceneTest::TearDown();
    }
    static TextInput& input() { return Director::getInstance().getTextInput(); }

    TextField* field = nullptr;
    std::vector<bool> keyboard;
};

TEST_F(TextFieldTest, EmptyFieldShowsItsPlaceholderDimmedInItsBox) {
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getLabel()->getString(), "<name>");
    EXPECT_EQ(field->getLabel()->getOpacity(), TextField::kPlaceholderOpacity);
    EXPECT_EQ(field->getContentSize(), Size(200, 50));
    EXPECT_EQ(field->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(TextFieldTest, TypingReachesTheFieldOnlyWhileTheKeyboardIsAttached) {
    input().insertText("lost");
    field->attachWithKeyboard();
    EXPECT_TRUE(field->isAttached());
    input().insertText("小明");
    input().insertText("ab");
    // Deletion goes by character: first "b", then "a", then the whole of "明", which is three bytes
    // in UTF-8.
    input().deleteBackward();
    EXPECT_EQ(field->getString(), "小明a");
    EXPECT_EQ(field->getLabel()->getString(), std::string("小明a") + TextField::kCaret);
    EXPECT_EQ(field->getLabel()->getOpacity(), 255);
    input().deleteBackward();
    input().deleteBackward();
    EXPECT_EQ(field->getString(), "小");
    field->detachFromKeyboard();
    input().insertText("z");
    EXPECT_EQ(field->getString(), "小");
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
}

TEST_F(TextFieldTest, CaretBlinksAfterTheTextWhileTheKeyboardIsAttached) {
    field->attachWithKeyboard();
    EXPECT_EQ(field->getLabel()->getString(), TextField::kCaret);
    EXPECT_EQ(field->getLabel()->getOpacity(), 255);
    input().insertText("Li");
    EXPECT_EQ(field->getLabel()->getString(), std::string("Li") + TextField::kCaret);
    // The caret is drawn for 30 steps and left out for the next 30. It belongs to the label and
    // does not enter getString.
    step(30);
    EXPECT_EQ(field->getLabel()->getString(), "Li");
    step(30);
    EXPECT_EQ(field->getLabel()->getString(), std::string("Li") + TextField::kCaret);
    field->detachFromKeyboard();
    EXPECT_EQ(field->getLabel()->getString(), "Li");
    step(30);
    EXPECT_EQ(field->getLabel()->getString(), "Li");
    EXPECT_EQ(field->getString(), "Li");
}

TEST_F(TextFieldTest, EnterEndsTheLineAndClosesTheKeyboard) {
    field->attachWithKeyboard();
    // The newline ends the input in the middle of the inserted text, so what follows it is
    // dropped.
    input().insertText("Ann\nignored");
    EXPECT_EQ(field->getString(), "Ann");
    EXPECT_FALSE(field->isAttached());
}

TEST_F(TextFieldTest, MaximumLengthCountsCharactersNotBytes) {
    field->setMaxLength(3);
    field->attachWithKeyboard();
    // Four characters in twelve bytes are cut to three characters in nine. The limit holds for
    // setString as well as for typing.
    input().insertText("名字很长");
    EXPECT_EQ(field->getString(), "名字很");
    field->setString("abcdef");
    EXPECT_EQ(field->getString(), "abc");
}

// Rows from the first to the last that hold any drawn pixel.
int inkedHeight(const Image& image) {
    const auto [first, last] = harness::inkedRows(image);
    // Both rows are included, so ink from row 10 to row 43 gives 34. A negative first row means
    // that nothing was drawn.
    return first < 0 ? 0 : last - first + 1;
}

TEST_F(TextFieldTest, ATextWiderThanTheBoxStaysOnOneLineWithItsEndInView) {
    const std::string name = "一二三四五六七八九十";
    // The texture height of a single character is the limit for the ink; a wrapped second line
    // would exceed it.
    const int oneLine = Label::create("一", "Arial", 34)->getTexture()->pixelsHigh();
    field->setPlaceholder(name);
    for (bool typing : {false, true}) {
        if (typing) {
            field->attachWithKeyboard();
            input().insertText(name);
        }
        const std::string shown = field->getLabel()->getString();
        const std::string end = typing ? std::string("十") + TextField::kCaret : "十";
        // Without this, a shorter label would make the subtraction below wrap round and substr
        // throw.
        ASSERT_GE(shown.size(), end.size());
        EXPECT_EQ(shown.substr(shown.size() - end.size()), end);
        // The label drops characters from the front: even with the caret it holds fewer bytes than
        // the ten characters' 30.
        EXPECT_LT(shown.size(), name.size());
        EXPECT_LE(inkedHeight(field->getLabel()->getTexture()->pixels()), oneLine) << shown;
    }
    EXPECT_EQ(field->getString(), name);
}

TEST_F(TextFieldTest, FieldLeavingTheSceneGivesTheKeyboardBack) {
    field->attachWithKeyboard();
    field->removeFromParent();
    // Asks the input and not the field, which may be gone once its parent has let go of it.
    EXPECT_FALSE(input().isKeyboardShown());
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
}

TEST_F(TextFieldTest, FieldWithABrokenFontIsNotMade) {
    FontRegistry::getInstance().registerFont("Broken", dataFile("corrupt.ttf"));
    EXPECT_EQ(TextField::create("x", "Broken", 20), nullptr);
    EXPECT_TRUE(Log::contains("TextField: cannot use font \"Broken\""));
    // The registry is shared by the whole process, so the broken font must not stay for later
    // tests.
    FontRegistry::getInstance().reset();
}

}  // namespace
}  // namespace engine
