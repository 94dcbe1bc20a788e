/*
 * Checks menus from touch to callback: a press on an item selects it, moving changes the
 * selection, and lifting on an item activates it. Most tests build a menu of 100 x 40 items around
 * the window centre (400, 240), send touches at chosen points and compare the tags that were
 * recorded. Others cover what can take touches away from a menu, such as a modal layer or a change
 * of scene, and callbacks that remove the menu they came from. The rest deal with alignment and
 * with items that switch between several looks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "tests/engine/TouchInput.h"

namespace engine {
namespace {

using namespace testing_support;

// A plain node of the given size standing in for a picture.
Node* picture(float width, float height, float scale = 1) {
    Node* node = Node::create();
    node->setContentSize({width, height});
    node->setScale(scale);
    return node;
}

class MenuTest : public TouchFixture {
protected:
    // An item of 100 x 40 that counts its activations.
    MenuItem* countingItem(int tag) {
        MenuItem* item =
            MenuItem::create([this](MenuItem* sender) { activated.push_back(sender->getTag()); });
        // The item has no picture to take a size from, and without an area no tap could hit it.
        item->setContentSize({100, 40});
        item->setTag(tag);
        return item;
    }
    std::vector<int> activated;
};

TEST_F(MenuTest, NewMenuSitsAtTheWindowCentreWithItsItemsAroundItsOrigin) {
    Menu* menu = Menu::createWithItems({countingItem(1)});
    scene->addChild(menu);
    EXPECT_EQ(menu->getPosition(), Vec2(400, 240));
    EXPECT_EQ(menu->getContentSize(), Size(800, 480));
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    MenuItem* item = static_cast<MenuItem*>(menu->getChildByTag(1));
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The item's own centre, (50, 20), lands on the menu's origin, because items are anchored at
    // their middle.
    EXPECT_EQ(item->convertToWorldSpace({50, 20}), Vec2(400, 240));
    EXPECT_EQ(menu->getTouchPriority(), TouchPriority::Menu);
    EXPECT_TRUE(touches().hasTargetedHandler(menu));
}

TEST_F(MenuTest, TapOnAnItemActivatesItOnceOnRelease) {
    Menu* menu = Menu::createWithItems({countingItem(1)});
    scene->addChild(menu);
    // This is 20 right of and 10 above the item's centre, within its half size of 50 x 20.
    press({420, 250});
    EXPECT_TRUE(activated.empty());
    EXPECT_TRUE(menu->getSelectedItem()->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::Tracking);
    release({420, 250});
    EXPECT_EQ(activated, std::vector<int>{1});
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    EXPECT_FALSE(static_cast<MenuItem*>(menu->getChildByTag(1))->isSelected());
}

TEST_F(MenuTest, SlidingOffAnItemUnselectsItAndLiftingThereActivatesNothing) {
    Menu* menu = Menu::createWithItems({countingItem(1), countingItem(2)});
    // Without padding the two items meet at x = 400: the first covers 300 to 400, the second 400
    // to 500. So 360 lies on the first, 440 on the second and 700 on neither.
    menu->alignItemsHorizontallyWithPadding(0);
    scene->addChild(menu);
    auto* first = static_cast<MenuItem*>(menu->getChildByTag(1));
    auto* second = static_cast<MenuItem*>(menu->getChildByTag(2));
    press({360, 240});
    move({440, 240});
    EXPECT_FALSE(first->isSelected());
    EXPECT_TRUE(second->isSelected());
    move({700, 240});
    EXPECT_FALSE(second->isSelected());
    release({700, 240});
    EXPECT_TRUE(activated.empty());
    press({360, 240});
    move({700, 240});
    // The menu keeps following the touch while it is off the items, so coming back selects the
    // first item again and lifting there counts.
    move({380, 245});
    release({380, 245});
    EXPECT_EQ(activated, std::vector<int>{1});
}

TEST_F(MenuTest, MenuClaimsOnlyTouchesOnEnabledVisibleItemsOfAVisibleTree) {
    Node* holder = Node::create();
    scene->addChild(holder);
    MenuItem* item = countingItem(1);
    Menu* menu = Menu::createWithItems({item});
    holder->addChild(menu);
    struct Case {
        const char* name;
        bool itemEnabled, itemVisible, menuEnabled, menuVisible, holderVisible;
        Vec2 at;
        bool activates;
    };
    // The item reaches to x = 450, so 460 lies just beside it. Each later row turns off a single
    // condition, which shows that any one of them is enough to block the tap.
    const Case cases[] = {
        {"on the item", true, true, true, true, true, {400, 240}, true},
        {"beside the item", true, true, true, true, true, {460, 240}, false},
        {"disabled item", false, true, true, true, true, {400, 240}, false},
        {"hidden item", true, false, true, true, true, {400, 240}, false},
        {"disabled menu", true, true, false, true, true, {400, 240}, false},
        {"hidden menu", true, true, true, false, true, {400, 240}, false},
        {"hidden ancestor", true, true, true, true, false, {400, 240}, false},
    };
    for (const Case& c : cases) {
        // All five flags are set on each pass, so no case inherits a state from the one before.
        item->setEnabled(c.itemEnabled);
        item->setVisible(c.itemVisible);
        menu->setEnabled(c.menuEnabled);
        menu->setVisible(c.menuVisible);
        holder->setVisible(c.holderVisible);
        activated.clear();
        tap(c.at);
        EXPECT_EQ(!activated.empty(), c.activates) << c.name;
    }
}

TEST_F(MenuTest, ItemHitAreaFollowsItsScaleAndCanBeShrunk) {
    MenuItem* item = countingItem(1);
    // At half scale the item is 50 wide and covers 375 to 425, so 430 misses and 420 hits.
    item->setScale(0.5f);
    scene->addChild(Menu::createWithItems({item}));
    tap({430, 240});
    EXPECT_TRUE(activated.empty());
    tap({420, 240});
    EXPECT_EQ(activated.size(), 1u);
    item->setScale(1);
    // This narrows the touch area but not the item: 70 of 100 units remain, from 365 to 435. So
    // 440 misses although it lies on the item, and 430 hits.
    item->setHitAreaScale(0.7f);
    tap({440, 240});
    EXPECT_EQ(activated.size(), 1u);
    tap({430, 240});
    EXPECT_EQ(activated.size(), 2u);
}

// A card that takes every touch.
class ModalCard : public Layer {
public:
    static ModalCard* create() {
        auto* card = new ModalCard();
        card->init();
        card->autorelease();
        return card;
    }
    // Claims the touch wherever it lands. Whether handlers below still get it depends on the
    // swallowing flag, which the test sets.
    bool onTouchBegan(Touch*) override { return true; }
};

TEST_F(MenuTest, SwallowingModalCardKeepsTouchesFromTheMenu) {
    Menu* menu = Menu::createWithItems({countingItem(1)});
    scene->addChild(menu);
    Layer* card = ModalCard::create();
    card->setTouchMode(TouchMode::Targeted);
    card->setTouchPriority(TouchPriority::Modal);
    card->setSwallowsTouches(true);
    card->setTouchEnabled(true);
    // Tapped before the card is in the scene, to prove that the menu works. The second tap must
    // then be the one that is lost.
    tap({400, 240});
    scene->addChild(card);
    tap({400, 240});
    EXPECT_EQ(activated, std::vector<int>{1});
}

TEST_F(MenuTest, MenuUnderAPushedSceneIsDeafUntilThatSceneIsPopped) {
    scene->addChild(Menu::createWithItems({countingItem(1)}));
    Director& director = Director::getInstance();
    director.pushScene(Scene::create());
    // The step lets the pushed scene take over before the tap; the same is done after the pop.
    stepFrames(1);
    tap({400, 240});
    director.popScene();
    stepFrames(1);
    tap({400, 240});
    EXPECT_EQ(activated, std::vector<int>{1});
}

// A thousand taps in one frame, as a stuck or hostile input source may send: every tap is its
// own touch and presses once, but once a press has asked for another screen the screen that is
// leaving takes no more until the change is shown.
TEST_F(MenuTest, AThousandTapsInOneFrameOnAButtonThatChangesTheScreenActOnce) {
    const struct {
        const char* change;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*onPress)();
        std::size_t presses;
    } cases[] = {
        {"none", [] {}, 1000},
        {"replace", [] { Director::getInstance().replaceScene(Scene::create()); }, 1},
        {"push", [] { Director::getInstance().pushScene(Scene::create()); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Director& director = Director::getInstance();
        Scene* screen = Scene::create();
        std::size_t presses = 0;
        // The callback captures locals of this pass by reference, so it must not be called once
        // the pass is over. The next pass puts up its own screen before it taps.
        MenuItem* item = MenuItem::create([&](MenuItem*) {
            ++presses;
            c.onPress();
        });
        item->setContentSize({100, 40});
        screen->addChild(Menu::createWithItems({item}));
        director.replaceScene(screen);
        stepFrames(1);
        for (int i = 0; i < 1000; ++i) tap({400, 240});
        EXPECT_EQ(presses, c.presses);
        stepFrames(1);
        // A single press marks the cases that ask for another scene; the "none" case counts all
        // 1000.
        const bool changed = c.presses == 1;
        EXPECT_EQ(director.getRunningScene() == screen, !changed);
        tap({400, 240});
        // If nothing changed, the button is still there and counts press 1001. Otherwise the new
        // scene is empty and the count stays at 1.
        EXPECT_EQ(presses, c.presses + (changed ? 0 : 1)) << "the screen shown has the touches";
        while (director.getSceneCount() > 1) director.popScene();
        // The "push" case leaves two scenes. After the pops this step settles the director on one.
        stepFrames(1);
    }
}

TEST_F(MenuTest, ItemMayRemoveItsMenuWhileActivating) {
    // Declared before the item because the callback needs it, and assigned before any tap can run
    // that callback.
    Menu* menu = nullptr;
    MenuItem* item = MenuItem::create([&](MenuItem*) {
        // The menu is still handling the release at this point. The next line uses the callback's
        // captures, so the removal must not destroy the item in the middle of its own call.
        menu->removeFromParent();
        activated.push_back(1);
    });
    item->setContentSize({100, 40});
    menu = Menu::createWithItems({item});
    scene->addChild(menu);
    stepFrames(1);
    tap({400, 240});
    stepFrames(1);
    // The menu is gone, so this tap must add no second entry.
    tap({400, 240});
    EXPECT_EQ(activated, std::vector<int>{1});
}

TEST_F(MenuTest, AlignmentCentresTheItemsOnTheMenuOriginAndKeepsHiddenOnesInPlace) {
    MenuItem* a = countingItem(1);
    MenuItem* b = countingItem(2);
    MenuItem* c = countingItem(3);
    b->setVisible(false);
    c->setScale(0.5f);
    Menu* menu = Menu::createWithItems({a, b, c});
    // The scaled heights 40, 40 and 20 plus two gaps of 10 make 120, so the column starts at y =
    // 60. The centres are 60 - 20 = 40, then 10 - 20 = -10, then -40 - 10 = -50. The hidden item
    // keeps its slot.
    menu->alignItemsVerticallyWithPadding(10);
    EXPECT_EQ(a->getPosition(), Vec2(0, 40));
    EXPECT_EQ(b->getPosition(), Vec2(0, -10));
    EXPECT_EQ(c->getPosition(), Vec2(0, -50));
    // The widths 100, 100 and 50 plus two gaps of 20 make 290, so the row starts at x = -145. The
    // centres follow at -95, 25 and 120.
    menu->alignItemsHorizontallyWithPadding(20);
    EXPECT_EQ(a->getPosition(), Vec2(-95, 0));
    EXPECT_EQ(b->getPosition(), Vec2(25, 0));
    EXPECT_EQ(c->getPosition(), Vec2(120, 0));
}

TEST_F(MenuTest, SpriteItemShowsTheLookOfItsState) {
    Node* normal = picture(200, 100, 0.5f);
    Node* pressed = picture(200, 100, 0.25f);
    Node* disabled = picture(200, 100);
    auto* item = MenuItemSprite::create(normal, pressed, disabled);
    ASSERT_NE(item, nullptr);
    // The item takes the scaled size of its normal look, 200 x 100 at 0.5. The looks are anchored
    // at their bottom left corner so that they start at the item's origin.
    EXPECT_EQ(item->getContentSize(), Size(100, 50));
    EXPECT_EQ(normal->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(pressed->getPosition(), Vec2(0, 0));
    // Reads the flags anew on each call, in the order normal, pressed, disabled.
    auto shown = [&] {
        return std::vector<bool>{normal->isVisible(), pressed->isVisible(), disabled->isVisible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    item->selected();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    item->selected();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}))
        << "a disabled item selected by code shows its selected look";
    item->unselected();
    // The item is still disabled here, so without a disabled look it has to fall back to the
    // normal one.
    item->setDisabledImage(nullptr);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    // The normal look is required. The pressed one is optional, as the toggle's items in the next
    // test show.
    EXPECT_EQ(MenuItemSprite::create(nullptr, pressed), nullptr);
}

TEST_F(MenuTest, ToggleStepsThroughItsStatesBeforeCallingBack) {
    std::vector<std::size_t> states;
    auto* on = MenuItemSprite::create(picture(80, 80), nullptr);
    auto* off = MenuItemSprite::create(picture(60, 60), nullptr);
    auto* toggle = MenuItemToggle::create(
        [&](MenuItem* sender) {
            // The index is read inside the callback, so the recorded values show that the step
            // came first: 1 after the first tap, 0 after the second.
            states.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
        },
        {on, off});
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getContentSize(), Size(80, 80));
    scene->addChild(Menu::createWithItems({toggle}));
    tap({400, 240});
    EXPECT_EQ(toggle->getSelectedItem(), off);
    // The toggle's size follows the item it shows, so its touch area changes with each step.
    EXPECT_EQ(toggle->getContentSize(), Size(60, 60));
    tap({400, 240});
    // Setting the index from code does not call back, so states keeps its two entries.
    toggle->setSelectedIndex(1);
    // There are two states, so 5 is out of range and the index stays at 1.
    toggle->setSelectedIndex(5);
    EXPECT_EQ(states, (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    // An item that is not shown has no parent. The second tap brought "on" back after it had been
    // swapped out, so the toggle must keep such items alive itself.
    EXPECT_EQ(on->getParent(), nullptr);
    EXPECT_EQ(MenuItemToggle::create({}, {}), nullptr);
}

}  // namespace
}  // namespace engine
