/*
 * Builds buttons from a text and two pictures and checks the label's place, its reuse for a new
 * text and the press callback.
 */
#include <gtest/gtest.h>

#include "GameFont.h"
#include "Harness.h"
#include "components/MenuItemButton.h"
#include "engine/render/Sprite.h"

namespace {

TEST(MenuItemButtonTest, LabelIsCentredAndReusedWhenChanged) {
    harness::Harness harness;
    int pressed = 0;
    MenuItemButton* button = MenuItemButton::create(
        "OK", kGameFont, 34, engine::Sprite::create("UI/frameBtnBase.png"),
        engine::Sprite::create("UI/frameBtnBase.png"), [&](engine::MenuItem*) { ++pressed; });
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->getLabel(), nullptr);
    EXPECT_EQ(button->getContentSize(), engine::Size(118, 50));
    EXPECT_EQ(button->getLabel()->getString(), "OK");
    EXPECT_FLOAT_EQ(button->getLabel()->getFontSize(), 34);
    // Half of the 118 x 50 content size, which is the button's centre.
    EXPECT_EQ(button->getLabel()->getPosition(), engine::Vec2(59, 25));
    // Counted before the change, so that a setLabel that added a second label beside the first
    // would be noticed.
    const std::size_t children = button->getChildrenCount();

    button->setLabel("Again", "Arial", 20);
    EXPECT_EQ(button->getChildrenCount(), children);
    EXPECT_EQ(button->getLabel()->getString(), "Again");
    EXPECT_EQ(button->getLabel()->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(button->getLabel()->getFontSize(), 20);

    button->activate();
    EXPECT_EQ(pressed, 1);
}

TEST(MenuItemButtonTest, NoButtonWithoutAPicture) {
    harness::Harness harness;
    // With no picture to take its size from, create answers with null, which callers have to
    // expect.
    EXPECT_EQ(MenuItemButton::create("OK", kGameFont, 34, nullptr, nullptr, {}), nullptr);
}

}  // namespace
