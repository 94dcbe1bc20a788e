/*
 * Checks the back and menu keys against a host bridge that records its calls and takes its dialog
 * answers from the test, then the text table and the sound switch. A back key press goes to the
 * bridge as a dialog request, and only an accepted answer ends the director.
 */
#include <gtest/gtest.h>

#include "Config/Config.h"
#include "Config/Lang.h"
#include "DesktopBridge.h"
#include "Harness.h"
#include "LocalHostBridge.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "menus/QXLGameStartScene.h"

namespace {

class ExitCCLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto answers = std::make_unique<host::ScriptedAnswers>();
        // Kept before the move empties the pointer, so that a test can still prepare answers.
        answers_ = answers.get();
        bridge_ = harness::installDesktopBridge(
            harness_, std::move(answers), {[] { engine::Director::getInstance().end(); }, {}, {}});
    }
    // Runs while harness_ still exists, so the bridge built on it is not left installed after it.
    void TearDown() override { HostBridge::install(nullptr); }

    harness::Harness harness_;
    host::ScriptedAnswers* answers_ = nullptr;
    host::LocalHostBridge* bridge_ = nullptr;
};

TEST_F(ExitCCLayerTest, BackKeyRaisesTheExitDialogAndNeverStepsBack) {
    engine::Director& director = engine::Director::getInstance();
    harness_.run(engine::Scene::create());
    // A second scene on the stack gives the back key something to step back to, so the count of 2
    // below means something.
    director.pushScene(QXLGameStartScene::scene());
    harness_.frames(1);
    engine::Scene* shown = director.getRunningScene();

    harness_.back();
    harness_.frames(2);
    ASSERT_EQ(bridge_->calls().size(), 1u);
    EXPECT_EQ(bridge_->calls()[0].method, "showTipDialog");
    EXPECT_EQ(bridge_->calls()[0].texts,
              (std::vector<std::string>{Lang::getInstance()->getValueByKey("exitgame"), ""}));
    // An unknown key gives an empty text, which would match itself in the comparison above.
    EXPECT_FALSE(bridge_->calls()[0].texts[0].empty());
    EXPECT_EQ(director.getRunningScene(), shown);
    EXPECT_EQ(director.getSceneCount(), 2u);
    EXPECT_FALSE(director.isEnded()) << "the declined dialog keeps the game";

    // The first press had no answer prepared and was declined; this one is accepted and runs the
    // callback that ends the director.
    answers_->prepare("exit", true);
    harness_.back();
    harness_.frames(1);
    EXPECT_TRUE(director.isEnded());
}

TEST_F(ExitCCLayerTest, MenuKeyDoesNothing) {
    harness_.run(QXLGameStartScene::scene());
    harness_.menu();
    harness_.frames(1);
    EXPECT_TRUE(bridge_->calls().empty());
}

TEST(Lang, UnknownKeyGivesAnEmptyTextAndNamesTheKey) {
    harness::Harness harness;
    EXPECT_FALSE(Lang::getInstance()->getValueByKey("single_game").empty());
    EXPECT_EQ(Lang::getInstance()->getValueByKey("no_such_key"), "");
    EXPECT_TRUE(engine::Log::contains("no_such_key"));
}

TEST(Lang, MissingOrMalformedTableIsEmptyAndLogged) {
    harness::Harness harness;
    engine::FileUtils::getInstance().setSearchPaths({LUMIVANE_TEST_DATA "/shell/tips/end"});
    // Reads the table anew, whatever the shared instance already holds.
    EXPECT_TRUE(Lang::readTable().empty());
    EXPECT_TRUE(engine::Log::contains("Zh_CN.xml"));
}

TEST(Config, SoundIsOnAtStartAndTheSwitchStaysInMemory) {
    Config* config = Config::sharedConfig();
    EXPECT_TRUE(config->getAudioState());
    config->updateAudioState(false);
    EXPECT_FALSE(Config::sharedConfig()->getAudioState());
    // The Config object is shared by the whole process, so the sound is put back on for whatever
    // runs next.
    config->updateAudioState(true);
    EXPECT_TRUE(Config::sharedConfig()->getAudioState());
}

}  // namespace
