/*
 * Prepares a save, replays a scripted visit from the start screen, then compares the save's rows
 * with what was bought, chosen and raised.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "ShopTestKit.h"
#include "menus/QXLGameStartScene.h"
#include "menus/SceneShopLayer.h"
#include "menus/UserInfoLayer.h"
#include "player/UserData.h"

namespace {

// A returning player's visit from the start screen, played as the desktop's input script.
TEST(StartScreenToShop, BuyChooseAndRaiseAreSavedAndShownOnReturn) {
    harness::Harness harness;
    SqlTool* save = SqlTool::getInstance();
    save->init();
    // The save is prepared before the start screen runs, so the visit begins with 20000 coins.
    save->updateTuturialStep(3);
    save->saveCoin(20000);
    harness.run(QXLGameStartScene::scene());
    harness.play(harness::readText(LUMIVANE_TEST_DATA "/shop/visit.txt"));
    EXPECT_NE(harness.find<QXLGameStartScene>(), nullptr);
    EXPECT_EQ(harness.find<SceneShopLayer>(), nullptr);
    EXPECT_EQ(harness.find<UserInfoLayer>(), nullptr);
    // One eye for 200, the second character for 4999 and the first level of skill 1 for 800 leave
    // 14001.
    EXPECT_EQ(ShopScreenTest::row("coin"), std::to_string(20000 - 200 - 4999 - 800));
    EXPECT_EQ(ShopScreenTest::row("itemInfo"), R"({"1":6,"2":5,"3":5,"4":5,"5":5})");
    EXPECT_EQ(ShopScreenTest::row("unlockRole"), "0,1,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(ShopScreenTest::row("skillInfo").substr(0, 7), R"({"1":1,)");
    EXPECT_EQ(ShopScreenTest::row("role"), "2");
    EXPECT_EQ(UserData::getInstance()->getCurrentRole(), 2);
}

}  // namespace
