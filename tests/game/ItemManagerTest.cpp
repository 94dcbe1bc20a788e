/*
 * Checks the tool counts and coins kept by the one shared ItemManager, mostly by tables of inputs
 * with their expected results. Since the instance outlives a single test, the tests set the counts
 * or coins they rely on before they act. The values it starts with cannot be seen that way, so the
 * death test reads them in a child process and reports the result through the exit code.
 */
#include "player/ItemManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Config/Lang.h"
#include "ReadersFixture.h"
#include "ToolCounts.h"
#include "engine/services/MessageBox.h"
#include "storage/HttpHandler.h"

namespace {

// The texts come from the game's string table.
using ItemManagerTexts = GameContentTest;

// A purchase has to leave at least one coin: 100 - 99 goes through with 1 left, while 100 - 100 is
// refused and keeps the 100. A price of 0 follows the same rule, so it succeeds with 5 coins and
// is refused with none.
TEST_F(ItemManagerTexts, APurchaseNeverBringsTheCoinsToZero) {
    const struct {
        int coins;
        int price;
        int bought;
        int left;
    } cases[] = {
        {100, 100, 0, 100}, {100, 99, 1, 1}, {0, 0, 0, 0}, {100, 101, 0, 100}, {5, 0, 1, 5},
    };
    // If the lookup gave an empty text, the comparison of the recorded boxes could pass without
    // the right message being shown.
    ASSERT_FALSE(Lang::getInstance()->getValueByKey("not_enough_coin").empty());
    for (const auto& c : cases) {
        ItemManager::getInstance()->setCoin(c.coins);
        // Boxes from earlier refused cases would otherwise still be in the record compared below.
        engine::MessageBox::clearRecorded();
        EXPECT_EQ(ItemManager::getInstance()->useCoin(c.price), c.bought)
            << c.coins << "-" << c.price;
        EXPECT_EQ(ItemManager::getInstance()->getCoin(), c.left);
        const std::vector<engine::MessageBoxRecord> refusal = {
            {Lang::getInstance()->getValueByKey("buyFail"),
             Lang::getInstance()->getValueByKey("not_enough_coin")}};
        EXPECT_EQ(engine::MessageBox::recorded(), c.bought ? decltype(refusal){} : refusal);
    }
}

TEST(ItemManager, AddAndUseReturnTheNewCount) {
    // The added amounts differ per tool, so a method that changed a neighbour's count would return
    // a wrong number.
    setToolCounts(1, 1, 1, 1, 1);
    ItemManager* items = ItemManager::getInstance();
    EXPECT_EQ(items->addEyeItem(2), 3);
    EXPECT_EQ(items->addTimeItem(3), 4);
    EXPECT_EQ(items->addCleanItem(4), 5);
    EXPECT_EQ(items->addBombItem(5), 6);
    EXPECT_EQ(items->addReviveItem(6), 7);
    EXPECT_EQ(items->useEyeItem(), 2);
    EXPECT_EQ(items->useTimeItem(), 3);
    EXPECT_EQ(items->useCleanItem(), 4);
    EXPECT_EQ(items->useBombItem(), 5);
    EXPECT_EQ(items->useReviveItem(), 6);
    items->setCoin(10);
    EXPECT_EQ(items->addCoin(-4), 6);
}

// Sums are held at the ends of the range instead of wrapping: 2147483600 + 100 gives 2147483647,
// and 5 - 10 gives 0.
TEST(ItemManager, CoinsAddUpWithinZeroAndTheLargest32BitCount) {
    const struct {
        int coins;
        int added;
        int left;
    } cases[] = {
        {2147483600, 100, 2147483647},
        {2147483647, 1, 2147483647},
        {2147483647, -1, 2147483646},
        {5, -10, 0},
        {10, -4, 6},
        {0, 2147483647, 2147483647},
    };
    for (const auto& c : cases) {
        ItemManager::getInstance()->setCoin(c.coins);
        EXPECT_EQ(ItemManager::getInstance()->addCoin(c.added), c.left)
            << c.coins << "+" << c.added;
        EXPECT_EQ(ItemManager::getInstance()->getCoin(), c.left);
    }
}

TEST(ItemManager, AddByIdReachesTheToolOfThatId) {
    setToolCounts(1, 1, 1, 1, 1);
    ItemManager* items = ItemManager::getInstance();
    // Adding n to tool n makes the counts 2 to 6, so the getters below show which id reached which
    // tool.
    for (int tool = 1; tool <= 5; ++tool) EXPECT_EQ(items->addItemById(tool, tool), 1 + tool);
    EXPECT_EQ(items->getEyeItem(), 2);
    EXPECT_EQ(items->getTimeItem(), 3);
    EXPECT_EQ(items->getCleanItem(), 4);
    EXPECT_EQ(items->getBombItem(), 5);
    EXPECT_EQ(items->getReviveItem(), 6);
    EXPECT_EQ(items->addItemById(0, 1), 0) << "no tool 0";
}

TEST(ItemManager, ItemInfoSetsTheNamedCountsOnly) {
    const struct {
        const char* text;
        std::vector<int> counts;
    } cases[] = {
        {R"({"1":2,"3":7})", {2, 9, 7, 9, 9}},
        {R"({"1":"5","2":"12abc","4":-1})", {5, 12, 9, -1, 9}},
        {R"({"5":1,"6":4,"x":3,"2":{"1":1}})", {9, 9, 9, 9, 1}},
        {R"({"1":3.9,"2":true,"3":null})", {3, 0, 0, 9, 9}},
        {R"({"1":99999999999})", {2147483647, 9, 9, 9, 9}},
        {"", {9, 9, 9, 9, 9}},
        {R"({"1":2,)", {9, 9, 9, 9, 9}},
        {R"([1,2,3])", {9, 9, 9, 9, 9}},
    };
    for (const auto& c : cases) {
        // 9 marks a count the text left alone. Text that is cut short or is not an object changes
        // nothing, not even the count it had already named.
        setToolCounts(9, 9, 9, 9, 9);
        ItemManager::getInstance()->initItemInfo(c.text);
        EXPECT_EQ(toolCounts(), c.counts) << c.text;
    }
}

}  // namespace

namespace {

// The holder's first values, checked in a fresh process where nothing has created it yet.
void exitWithHoldingsCheck(const std::vector<int>& expected) {
    // The last expected value is the coins and those before it are the tool counts, so the list
    // must not be empty.
    const bool same = toolCounts() == std::vector<int>(expected.begin(), expected.end() - 1) &&
                      ItemManager::getInstance()->getCoin() == expected.back();
    std::exit(same ? 0 : 1);
}

TEST(ItemManagerDeathTest, StartsWithBuiltInValuesOnlyWhileOffline) {
    // This style runs the test binary again for the child. A plain fork would inherit a holder
    // that earlier tests had already created and changed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Eye, time, clean, bomb, revive, coins.
    EXPECT_EXIT(exitWithHoldingsCheck({5, 4, 2, 3, 5, 20000}), ::testing::ExitedWithCode(0), "");
    // The switch to online comes before the check asks for the holder, and it happens in the
    // child, so this process keeps its own state.
    EXPECT_EXIT(
        {
            HttpHandler::gi()->setOnline(true);
            exitWithHoldingsCheck({0, 0, 0, 0, 0, 0});
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
