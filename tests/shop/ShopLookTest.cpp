/*
 * Renders the shop, the share dialogs and the player info screen offscreen and saves a picture of
 * each state. SetUp fills the singletons with fixed values, a test opens a screen and taps its way
 * through, and shoot() writes the frame and loads it back. The tests check little more than that a
 * picture came out, so the look itself is judged by eye.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Harness.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"
#include "menus/CharacterListView.h"
#include "menus/QXLFreeCoinList.h"
#include "menus/SceneShopLayer.h"
#include "menus/UserInfoLayer.h"
#include "player/ItemManager.h"
#include "player/SkillManager.h"
#include "player/TaskManager.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {

using Tab = SceneShopLayer::Tab;

// Real frames of the shop, the player info screen and the share dialogs, written to out/ for
// review.
class ShopLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        SqlTool::getInstance()->init();
        SqlTool::getInstance()->getLoginData();
        // Set after the save is loaded, so the pictures show these values. Characters 1, 3, 6, 14
        // and 15 are unlocked, and the one in play, 3, is among them.
        ItemManager::getInstance()->setCoin(12345);
        SkillManager::getInstance()->initUnlockPlayerArray("1,0,1,0,0,1,0,0,0,0,0,0,0,1,1");
        UserData::getInstance()->setCurrentRole(3);
        UserData::getInstance()->setUserName("小明");
        harness_.run(engine::Scene::create());
    }

    // Writes the last frame to out/shop-`name`.png and reads it back.
    engine::Image shoot(const std::string& name) {
        // Frames run first so that the picture includes the latest tap. A failed write is reported
        // here, and the caller sees an empty image if nothing could be read back.
        harness_.frames(2);
        const std::filesystem::path folder = LUMIVANE_SOURCE_DIR "/out";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / ("shop-" + name + ".png")).string();
        EXPECT_TRUE(harness_.screenshot(path)) << path;
        return engine::Image::fromFile(path);
    }
    void push(engine::Scene* scene) {
        engine::Director::getInstance().pushScene(scene);
        harness_.frames(1);
    }
    void tapCentre(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        harness_.tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        harness_.frames(1);
    }

    harness::Harness harness_{{.offscreen = true}};
};

TEST_F(ShopLookTest, EveryShopTabAndTheShareDialogs) {
    push(SceneShopLayer::scene());
    SceneShopLayer* shop = harness_.find<SceneShopLayer>();
    EXPECT_FALSE(shoot("tools").empty());
    tapCentre(shop->getTabButton(Tab::Characters));
    EXPECT_FALSE(shoot("characters").empty());
    engine::TableView* table = harness_.find<CharacterListView>()->getTableView();
    // Jumps to the far end of the list; the frames in shoot() then run before the last row is
    // looked up.
    table->setContentOffset(table->maxContainerOffset());
    EXPECT_FALSE(shoot("characters-end").empty());
    EXPECT_NE(table->cellAtIndex(14), nullptr);

    // The tab is hidden in the shop and a hidden button ignores taps, so it is shown by hand
    // first.
    shop->getTabButton(Tab::FreeCoins)->setVisible(true);
    tapCentre(shop->getTabButton(Tab::FreeCoins));
    EXPECT_FALSE(shoot("free-coins").empty());
    harness_.tap({300, 310});
    harness_.frames(1);
    EXPECT_FALSE(shoot("share-chooser").empty());
    harness_.tap({400, 258});
    harness_.frames(1);
    EXPECT_FALSE(shoot("share-send").empty());
}

TEST_F(ShopLookTest, PlayerInfoOnEveryTab) {
    // The tasks are set before the screen is made, because the details keep what they showed on
    // opening.
    TaskManager::getInstance()->parseProcessTask(
        R"([{"taskId":3,"taskValue":0,"taskTarget":40,"rewardType":2,"rewardValue":30,"taskComplete":false},
            {"taskId":13,"taskValue":0,"taskTarget":0,"rewardType":5,"rewardValue":60,"taskComplete":false}])");
    // Indexed by skill id less one; the levels run from 0 to the top level 6, so the picture holds
    // empty, partly lit and full rows of stars.
    const int levels[] = {0, 1, 2, 3, 4, 5, 6, 2, 0, 6, 1, 3};
    for (int id = 1; id <= 12; ++id) {
        SkillManager::getInstance()->getSkillById(id)->setSkillLevel(levels[id - 1]);
    }
    // UserInfoLayer::scene() gives a layer, which needs a scene around it before it can be pushed.
    engine::Scene* scene = engine::Scene::create();
    UserInfoLayer* screen = UserInfoLayer::scene();
    scene->addChild(screen);
    push(scene);
    EXPECT_FALSE(shoot("info-details").empty());
    tapCentre(screen->getTabButton(UserInfoLayer::TabSkill));
    EXPECT_FALSE(shoot("info-skills").empty());
    tapCentre(screen->getTabButton(UserInfoLayer::TabRole));
    EXPECT_FALSE(shoot("info-characters").empty());
}

}  // namespace
