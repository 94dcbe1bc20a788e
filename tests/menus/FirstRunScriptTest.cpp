/*
 * Plays a whole first run from a recorded input script, starting at the logo, then compares the
 * save rows, the log and the scene reached with what that script should leave behind.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Harness.h"
#include "MenuTestKit.h"
#include "QXLGameLogoScene.h"
#include "Scene/SceneReady.h"
#include "engine/core/Log.h"

namespace {

TEST(FirstRunScript, PlaysFromTheLogoToTheFirstLevelsGameStart) {
    harness::Harness harness;
    harness.run(QXLGameLogoScene::scene());
    const std::string script = harness::readText(LUMIVANE_TEST_DATA "/menus/first-run.txt");
    // An empty text would play nothing, so the test stops here instead of failing on every later
    // check.
    ASSERT_FALSE(script.empty());
    harness.play(script);

    std::map<std::string, std::string> saved = menutest::saveRows(harness.writableFolder());
    EXPECT_EQ(saved["name"], "Lee 小明");
    // The third flag alone is set, matching role 3.
    EXPECT_EQ(saved["role"], "3");
    EXPECT_EQ(saved["unlockRole"], "0,0,1,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(saved["tuturial"], "2");
    EXPECT_EQ(saved["coin"], "500");
    EXPECT_TRUE(engine::Log::contains("game start: mode 1, boss 0, chapter 1, level 1"));
    EXPECT_NE(saved["taskInfo"].find("\"taskId\": 1"), std::string::npos) << saved["taskInfo"];
    EXPECT_NE(harness.find<SceneReady>(), nullptr);
}

}  // namespace
