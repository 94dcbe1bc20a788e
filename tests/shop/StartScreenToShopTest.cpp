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
    save->updateTuturialStep(3);
    save->saveCoin(20000);
    harness.run(QXLGameStartScene::scene());
    harness.play(R"(
        # the shop: one eye, then the second character
        tap 655 410
        wait 0.5
        tap 300 310
        tap 720 300
        wait 0.3
        tap 300 137
        tap 70 460
        wait 0.5
        # player info: raise the first skill, choose the second character
        tap 560 410
        wait 0.5
        tap 165 210
        tap 300 340
        tap 165 140
        tap 400 300
        tap 70 452
        wait 0.5
    )");
    EXPECT_NE(harness.find<QXLGameStartScene>(), nullptr);
    EXPECT_EQ(harness.find<SceneShopLayer>(), nullptr);
    EXPECT_EQ(harness.find<UserInfoLayer>(), nullptr);
    EXPECT_EQ(ShopScreenTest::row("coin"), std::to_string(20000 - 200 - 4999 - 800));
    EXPECT_EQ(ShopScreenTest::row("itemInfo"), R"({"1":6,"2":5,"3":5,"4":5,"5":5})");
    EXPECT_EQ(ShopScreenTest::row("unlockRole"), "0,1,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(ShopScreenTest::row("skillInfo").substr(0, 7), R"({"1":1,)");
    EXPECT_EQ(ShopScreenTest::row("role"), "2");
    EXPECT_EQ(UserData::getInstance()->getCurrentRole(), 2);
}

}  // namespace
