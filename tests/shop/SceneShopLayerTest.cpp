/*
 * Drives the shop screen with simulated taps and checks a purchase in three places: the managers
 * in memory, the counters on the screen and the rows of the save file. The fixture pushes the shop
 * over a plain scene; the buying tests then scroll an offer to the top of its list, tap it and run
 * frames before looking. The managers are singletons that outlive a shop screen, so tests that
 * loop over purchases set the coins again for each case. The rule behind the expected amounts is
 * that the coins must exceed the price.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Config/Lang.h"
#include "RefusedSaveRow.h"
#include "ShopTestKit.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/services/MessageBox.h"
#include "menus/CharacterListView.h"
#include "menus/ItemListView.h"
#include "menus/QXLFreeCoinList.h"
#include "menus/SceneShopLayer.h"
#include "player/ItemManager.h"
#include "player/SkillManager.h"
#include "player/UserData.h"
#include "tests/game/ToolCounts.h"

namespace {

using Tab = SceneShopLayer::Tab;

// The shop pushed over a plain screen, on a fresh save.
class SceneShopLayerTest : public ShopScreenTest {
protected:
    // The frame that push() runs lets the shop enter before it is searched for; the result is null
    // when no shop layer is found.
    SceneShopLayer* openShop() {
        push(SceneShopLayer::scene());
        return harness_.find<SceneShopLayer>();
    }
    // Sets the coins held and saved.
    static void haveCoins(int coins) {
        // Memory and file start from the same amount, so a later difference in either comes from
        // the shop and not from the setup.
        ItemManager::getInstance()->setCoin(coins);
        SqlTool::getInstance()->saveCoin(coins);
    }
    // The shop's six counters as shown: coins, then eye, time, clean, bomb, revive.
    std::vector<std::string> counters() const {
        const engine::Vec2 order[] = {{250, 425}, {360, 430}, {430, 430},
                                      {500, 430}, {570, 430}, {640, 430}};
        std::vector<std::string> shown;
        for (engine::Vec2 at : order) {
            std::string text = "<none>";
            for (engine::Label* label : harness_.findAll<engine::Label>()) {
                if ((label->getPosition() - at).length() < 0.5f) text = label->getString();
            }
            shown.push_back(text);
        }
        return shown;
    }
    // Runs no frame itself, so the caller advances the harness before looking at the lists.
    void tapTab(const SceneShopLayer* shop, Tab tab) {
        harness_.tap(centreOf(shop->getTabButton(tab)));
    }
};

TEST_F(SceneShopLayerTest, OpensOnTheToolsListWithTheToolsTabSelected) {
    SceneShopLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getCurrentTab(), Tab::Tools);
    EXPECT_NE(harness_.find<ItemListView>(), nullptr);
    EXPECT_TRUE(shop->getTabButton(Tab::Tools)->isSelected());
    EXPECT_FALSE(shop->getTabButton(Tab::Characters)->isSelected());
    EXPECT_EQ(counters(), (std::vector<std::string>{"0", "5", "5", "5", "5", "5"}));
}

TEST_F(SceneShopLayerTest, PressingTheShownTabKeepsItsListAndScroll) {
    SceneShopLayer* shop = openShop();
    ItemListView* tools = harness_.find<ItemListView>();
    // Scrolling to the fifth row gives an offset that a rebuilt list, which starts at its first
    // row, would not have.
    rowAtTop(tools->getTableView(), 4, 120);
    const engine::Vec2 scrolled = tools->getTableView()->getContentOffset();

    tapTab(shop, Tab::Tools);
    harness_.frames(2);
    EXPECT_EQ(harness_.find<ItemListView>(), tools);
    EXPECT_EQ(tools->getTableView()->getContentOffset(), scrolled);
    EXPECT_TRUE(shop->getTabButton(Tab::Tools)->isSelected());

    // Leaving the tab takes the tools list out of the scene, so `tools` is not used from here on.
    tapTab(shop, Tab::Characters);
    harness_.frames(1);
    EXPECT_EQ(harness_.find<ItemListView>(), nullptr);
    ASSERT_NE(harness_.find<CharacterListView>(), nullptr);
    EXPECT_TRUE(shop->getTabButton(Tab::Characters)->isSelected());
    EXPECT_FALSE(shop->getTabButton(Tab::Tools)->isSelected());

    tapTab(shop, Tab::Tools);
    harness_.frames(1);
    ItemListView* fresh = harness_.find<ItemListView>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(harness_.find<CharacterListView>(), nullptr);
    engine::TableView* table = fresh->getTableView();
    // The same sum as in rowAtTop() for row 0: view height, less the row's own offset, less its
    // height of 120.
    EXPECT_EQ(table->getContentOffset().y,
              table->getViewSize().height - table->offsetFromIndex(0).y - 120)
        << "a new list starts with its first row at the top";
    EXPECT_NE(fresh->getTableView()->cellAtIndex(0), nullptr);
}

TEST_F(SceneShopLayerTest, HiddenFreeCoinTabCannotBePressed) {
    SceneShopLayer* shop = openShop();
    engine::MenuItem* freeCoins = shop->getTabButton(Tab::FreeCoins);
    EXPECT_FALSE(freeCoins->isVisible());
    // The hidden button still has a position and a size, so the tap lands exactly where it would
    // be and has to be ignored.
    harness_.tap(centreOf(freeCoins));
    harness_.frames(1);
    EXPECT_EQ(shop->getCurrentTab(), Tab::Tools);
    EXPECT_EQ(harness_.find<QXLFreeCoinList>(), nullptr);
}

TEST_F(SceneShopLayerTest, ToolOffersNeedACoinLeftOver) {
    // One attempt to buy: `offer` is the row in the list, and `tools` holds the five counts
    // expected afterwards, in the order of the counters from eye to revive.
    struct Case {
        std::size_t offer;
        int coins;
        bool bought;
        std::vector<int> tools;
    };
    // Offer 5 shows the limit: 1001 coins buy it and leave 1, raising the eyes from 5 to 11, while
    // exactly 1000 is refused and changes nothing.
    const Case cases[] = {
        {5, 1001, true, {11, 5, 5, 5, 5}},  // six eyes
        {5, 1000, false, {5, 5, 5, 5, 5}}, {0, 201, true, {6, 5, 5, 5, 5}},
        {9, 2501, true, {5, 5, 5, 5, 11}},  // six revives
        {3, 120, false, {5, 5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offer " + std::to_string(c.offer) + " with " + std::to_string(c.coins));
        // The case before may have raised a count, so the counts return to 5 in memory and are
        // saved before the shop opens and shows them.
        setToolCounts(5, 5, 5, 5, 5);
        SqlTool::getInstance()->updateItemInfo();
        haveCoins(c.coins);
        engine::MessageBox::clearRecorded();
        SceneShopLayer* shop = openShop();
        const engine::Vec2 at =
            rowAtTop(harness_.find<ItemListView>()->getTableView(), c.offer, 120);
        harness_.tap(at);
        harness_.frames(1);

        // The price comes from the list itself; offer 0 with 201 coins, for example, leaves 1. A
        // refused offer leaves the coins whole.
        const int left = c.bought ? c.coins - ItemListView::getPrice(int(c.offer)) : c.coins;
        EXPECT_EQ(ItemManager::getInstance()->getCoin(), left);
        EXPECT_EQ(toolCounts(), c.tools);
        EXPECT_EQ(row("coin"), std::to_string(left));
        // The cases buy eyes or revives only, so the counts under keys 2 to 4 stay at 5 and can be
        // written out.
        EXPECT_EQ(row("itemInfo"),
                  "{\"1\":" + std::to_string(c.tools[0]) +
                      ",\"2\":5,\"3\":5,\"4\":5,\"5\":" + std::to_string(c.tools[4]) + "}");
        EXPECT_EQ(counters()[0], std::to_string(left));
        EXPECT_EQ(counters()[1], std::to_string(c.tools[0]));
        EXPECT_EQ(counters()[5], std::to_string(c.tools[4]));
        EXPECT_EQ(engine::MessageBox::recorded().size(), c.bought ? 0u : 1u);
        // Closes this shop so that the next case opens its own over the plain screen and not over
        // an old one.
        shop->onGoBack(nullptr);
        harness_.frames(1);
    }
}

// One shop stays open through four touches: a purchase, a refusal for want of coins, a free touch
// on an unlocked character and a refusal at exactly the price. Each step starts from what the one
// before left behind.
TEST_F(SceneShopLayerTest, CharacterUnlockNeedsMoreThanThePrice) {
    haveCoins(5000);
    SceneShopLayer* shop = openShop();
    harness_.tap(centreOf(shop->getTabButton(Tab::Characters)));
    harness_.frames(1);
    CharacterListView* list = harness_.find<CharacterListView>();
    ASSERT_NE(list, nullptr);
    engine::TableViewCell* first = list->getTableView()->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(visible(first, CharacterListView::kMarkTag)) << "a locked character";

    // This point serves the next three taps as well, and holds until the list is scrolled for the
    // second character.
    const engine::Vec2 firstRow = rowAtTop(list->getTableView(), 0, 155);
    harness_.tap(firstRow);
    harness_.frames(1);
    // 5000 coins less the price of 4999.
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 1);
    EXPECT_TRUE(visible(first, CharacterListView::kMarkTag));
    EXPECT_EQ(counters()[0], "1");
    EXPECT_EQ(row("coin"), "1");
    EXPECT_EQ(row("unlockRole"), "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(UserData::getInstance()->getCurrentRole(), 1) << "buying does not choose";

    // Touched again with too few coins: refused with the message.
    harness_.tap(firstRow);
    harness_.frames(1);
    const StringTable strings = Lang::readTable();
    ASSERT_EQ(engine::MessageBox::recorded().size(), 1u);
    EXPECT_EQ(engine::MessageBox::recorded()[0],
              (engine::MessageBoxRecord{Lang::textIn(strings, "buyFail"),
                                        Lang::textIn(strings, "not_enough_coin")}));

    // With enough coins an unlocked character costs nothing; the unlocks are saved again.
    haveCoins(5000);
    // Spoils the saved row on purpose: the full list can be back after the tap only if the touch
    // wrote the unlocks again.
    SqlTool::getInstance()->saveUnlockRole("0");
    harness_.tap(firstRow);
    harness_.frames(1);
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 5000);
    EXPECT_EQ(row("unlockRole"), "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0");

    // Exactly the price is refused.
    haveCoins(4999);
    const engine::Vec2 second = rowAtTop(list->getTableView(), 1, 155);
    harness_.tap(second);
    harness_.frames(1);
    // Index 1 is the second character; the array counts from 0 while the character numbers start
    // at 1.
    EXPECT_EQ(SkillManager::getInstance()->getUnlockPlayerArray()[1], 0);
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 4999);
    // The refusal with 1 coin and this one; the free touch between them added no message.
    EXPECT_EQ(engine::MessageBox::recorded().size(), 2u);
}

// Blocks the write of one row and checks that the other half of the same purchase is not saved
// either. With unlockRole blocked the coins row must keep 5000, and with coin blocked the tool
// counts must stay.
TEST_F(SceneShopLayerTest, APaymentIsKeptOnlyWithWhatItBought) {
    const struct {
        Tab tab;
        const char* refused;  // the row the save cannot write
        const char* kept;     // the row that must then stay as it was
        float rowHeight;
    } cases[] = {
        {Tab::Characters, "unlockRole", "coin", 155},
        {Tab::Tools, "coin", "itemInfo", 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        // The coins are saved before the block is set, because the second case blocks the very row
        // this writes.
        haveCoins(5000);
        const std::string before = row(c.kept);
        harness::refuseWritesOfRow(SqlTool::getInstance()->getDatabasePath(), c.refused);
        SceneShopLayer* shop = openShop();
        tapTab(shop, c.tab);
        harness_.frames(1);
        // Taken by its base type, so the same lines serve the tools list and the characters list.
        auto* table =
            dynamic_cast<engine::TableView*>(harness_.findAll<engine::TableView>().back());
        ASSERT_NE(table, nullptr);
        // Cleared just before the tap, so the check for the "saved" line covers this purchase
        // alone.
        engine::Log::clear();
        harness_.tap(rowAtTop(table, 0, c.rowHeight));
        harness_.frames(1);
        ASSERT_LT(ItemManager::getInstance()->getCoin(), 5000) << "bought in memory";
        EXPECT_EQ(row(c.kept), before);
        EXPECT_FALSE(engine::Log::contains("save.db: saved"));
        shop->onGoBack(nullptr);
        harness_.frames(1);
        // Lifted before the next case, whose setup has to write the coins again.
        harness::allowWritesOfEveryRow(SqlTool::getInstance()->getDatabasePath());
    }
}

TEST_F(SceneShopLayerTest, CharacterCellsReusedWhileScrollingShowTheirOwnCharacter) {
    // Unlocks characters 2, 7 and 15, which are rows 1, 6 and 14; a mark left on a reused cell
    // would turn up on some other row.
    SkillManager::getInstance()->initUnlockPlayerArray("0,1,0,0,0,0,1,0,0,0,0,0,0,0,1");
    SceneShopLayer* shop = openShop();
    harness_.tap(centreOf(shop->getTabButton(Tab::Characters)));
    harness_.frames(1);
    engine::TableView* table = harness_.find<CharacterListView>()->getTableView();
    const StringTable strings = Lang::readTable();
    // Collects, for each cell object, the rows it was seen showing; a cell with two or more rows
    // has been reused.
    std::map<const engine::TableViewCell*, std::set<std::size_t>> shownBy;
    std::set<std::size_t> seen;
    for (int drag = 0; drag < 24; ++drag) {
        for (std::size_t i = 0; i < kCharacterCount; ++i) {
            const engine::TableViewCell* cell = table->cellAtIndex(i);
            // Rows out of sight have no cell, so a pass checks just those in view.
            if (!cell) continue;
            SCOPED_TRACE("row " + std::to_string(i));
            const std::string n = std::to_string(i + 1);
            EXPECT_TRUE(shows(cell, CharacterListView::kFaceTag, "boss/" + n + ".png"));
            EXPECT_EQ(textOf(cell, CharacterListView::kTitleTag),
                      Lang::textIn(strings, "charTitle_" + n));
            EXPECT_EQ(textOf(cell, CharacterListView::kSkillTag),
                      Lang::textIn(strings, "charSkill_" + n));
            EXPECT_EQ(visible(cell, CharacterListView::kMarkTag), i == 1 || i == 6 || i == 14);
            EXPECT_EQ(textOf(cell, CharacterListView::kPriceTag),
                      std::to_string(CharacterListView::getItemValueByIndex(int(i))));
            shownBy[cell].insert(i);
            seen.insert(i);
        }
        // Each drag moves the list by about 100 units. 24 of them cover 2400, more than the 2325
        // of 15 rows of 155, and the second that follows lets the list come to rest.
        harness_.drag({300, 150}, {300, 250}, 0.6);
        harness_.seconds(1);
    }
    EXPECT_EQ(seen.size(), std::size_t(kCharacterCount)) << "scrolled to the end";
    EXPECT_NE(table->cellAtIndex(14), nullptr) << "the last row is in sight at the end";
    std::size_t reused = 0;
    for (const auto& [cell, rows] : shownBy) reused += rows.size() > 1 ? 1 : 0;
    EXPECT_GT(reused, 0u) << "cells were reused for other rows";
}

// Uses a bare scene with a repeating tick and an endless rotation in place of a game, since both
// would show any time that passed while it was paused.
TEST_F(SceneShopLayerTest, ClosingTheShopOverAPausedGameReturnsToThatGame) {
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* game = engine::Scene::create();
    engine::Node* piece = engine::Node::create();
    game->addChild(piece);
    int ticks = 0;
    piece->schedule("tick", [&ticks](float) { ++ticks; }, {.interval = 0.1f});
    piece->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 360)));
    director.replaceScene(game);
    harness_.seconds(0.5);
    director.pause();
    // Taken after the pause, so these values must hold until resume().
    const float rotation = piece->getRotation();
    const int ticksBefore = ticks;
    ASSERT_GT(ticksBefore, 0);

    haveCoins(1001);
    openShop();
    harness_.tap(rowAtTop(harness_.find<ItemListView>()->getTableView(), 0, 120));
    // A second in the shop would add about ten ticks if the scene below were still running. The
    // purchase also shows that the shop takes touches while the director is paused.
    harness_.seconds(1);
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 801);
    harness_.tap({70, 460});  // the close button
    harness_.frames(2);

    EXPECT_EQ(director.getRunningScene(), game);
    EXPECT_TRUE(director.isPaused()) << "the game stays paused under its pause dialog";
    EXPECT_EQ(piece->getParent(), game);
    EXPECT_EQ(piece->getRotation(), rotation);
    EXPECT_EQ(ticks, ticksBefore);
    director.resume();
    harness_.seconds(0.5);
    EXPECT_GT(ticks, ticksBefore) << "the game goes on where it stood";
    EXPECT_NE(piece->getRotation(), rotation);
}

TEST_F(SceneShopLayerTest, PriceTable) {
    // Holds both ends of each price band, such as 4 and 7 for 9999, and the indexes just outside
    // the 15 characters, -1 and 15, which cost 0.
    const std::pair<int, int> prices[] = {{-1, 0},     {0, 4999},   {3, 4999},   {4, 9999},
                                          {7, 9999},   {8, 19999},  {10, 19999}, {11, 39999},
                                          {12, 39999}, {13, 59999}, {14, 59999}, {15, 0}};
    for (const auto& [index, price] : prices) {
        EXPECT_EQ(CharacterListView::getItemValueByIndex(index), price) << index;
    }
}

}  // namespace
