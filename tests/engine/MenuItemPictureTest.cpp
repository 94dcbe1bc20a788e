/*
 * Checks menu items that build their look from image files or from a label. Both take their size
 * from what they show, since that size is also the area a tap must hit, and both change their look
 * while pressed. A missing normal picture or a null label gives no item instead of an empty one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/engine/TouchInput.h"

namespace engine {
namespace {

using namespace testing_support;

using MenuItemPictureTest = SceneTest;

TEST_F(MenuItemPictureTest, ImageItemLoadsItsLooksAndTakesTheNormalPictureSize) {
    int taps = 0;
    auto* item = MenuItemImage::create("strip.png", "quadrants.png", [&](MenuItem*) { ++taps; });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(128, 32));
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    // The item is centred on the menu's origin at (400, 240), so its 128 x 32 area covers x 336 to
    // 464 and y 224 to 256. The press at (450, 250) hits it; the tap at (470, 240) misses, so taps
    // stays at 1.
    scene->addChild(Menu::createWithItems({item}));
    press({450, 250});
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    release({450, 250});
    tap({470, 240});
    EXPECT_EQ(taps, 1);
}

TEST_F(MenuItemPictureTest, ImageItemWithoutItsNormalPictureIsNotMade) {
    EXPECT_EQ(MenuItemImage::create("absent.png", "strip.png"), nullptr);
    EXPECT_TRUE(Log::contains("MenuItemImage: cannot show \"absent.png\""));
}

TEST_F(MenuItemPictureTest, LabelItemTakesItsLabelSizeAndZoomsWhilePressed) {
    Label* label = Label::create("count", "Arial", 24);
    ASSERT_NE(label, nullptr);
    // The colour is set before the item exists, so the check at the end shows that the label's own
    // colour comes back, not a default.
    label->setColor({255, 0, 0});
    auto* item = MenuItemLabel::create(label);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    item->selected();
    EXPECT_FLOAT_EQ(item->getScale(), MenuItemLabel::kPressedZoom);
    item->unselected();
    EXPECT_FLOAT_EQ(item->getScale(), 1);
    const float shortWidth = item->getContentSize().width;
    // Changing the text through the item also updates the item's size, and with it the area that
    // can be tapped.
    item->setString("a much longer count");
    EXPECT_GT(item->getContentSize().width, shortWidth);
    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), MenuItemLabel::kDisabledColor);
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(MenuItemLabel::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
