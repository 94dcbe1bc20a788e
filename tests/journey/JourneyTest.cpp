// A new player's journey on one save across separate application runs: each stage is a child
// process of this test program, so every process-wide holder starts fresh as it does on a
// device.
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "JourneyFixture.h"
#include "QXLGameLogoScene.h"
#include "Scene/GamePKFinish.h"
#include "Scene/GamePKMiddle.h"
#include "Scene/ScenePKStart.h"
#include "engine/render/Label.h"
#include "engine/render/Texture.h"
#include "level/LevelData.h"
#include "level/LevelMapData.h"
#include "menus/QXLGameStartScene.h"

namespace {

// Where a stage leaves the profile it ended with, for the next run to compare.
std::filesystem::path profileFile() {
    return journeyFolder() / "profile.txt";
}

void writeProfile(const std::map<std::string, std::string>& values) {
    std::ofstream file(profileFile());
    for (const auto& [key, value] : values) file << key << '\t' << value << '\n';
}

std::map<std::string, std::string> readProfile() {
    std::map<std::string, std::string> values;
    std::ifstream file(profileFile());
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) values[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return values;
}

// Runs one stage of this program in a child process on `folder`; its exit status.
int runStage(const std::filesystem::path& folder, const std::string& stage) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("LUMIVANE_JOURNEY_DIR", folder.c_str(), 1);
        const std::string filter = "--gtest_filter=JourneyStage.DISABLED_" + stage;
        ::execl("/proc/self/exe", "journey_stage", filter.c_str(),
                "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

// The first run: logo, start screen, tutorial, welcome note, the first level's game start;
// then every level of chapter 1 from its map until the boss opens chapter 2.
TEST_F(JourneyStage, DISABLED_FirstRunAndChapterOne) {
    h.run(QXLGameLogoScene::scene());
    h.play(harness::readText(LUMIVANE_TEST_DATA "/menus/first-run.txt"));
    ASSERT_EQ(UserData::getInstance()->getTuturialStep(), 2);
    SceneReady* ready = h.find<SceneReady>();
    // The map's points bound the games: no chapter has more levels than points.
    const LevelMapData* map = LevelData::getInstance()->getLevelData(1);
    ASSERT_NE(map, nullptr);
    const int levels = map->count();
    int played = 0;
    bool coinLevel = false;
    while (UserData::getInstance()->getBigLevel() == 1 && played < levels) {
        ASSERT_NE(ready, nullptr) << "level " << UserData::getInstance()->getSmallLevel();
        coinLevel = coinLevel || StageConfig::getInstance()->gameMode == ModeCoinBonus;
        const bool boss = StageConfig::getInstance()->getIsBoss();
        const int coins = ItemManager::getInstance()->getCoin();
        GameFinish* finish = playFromReady(ready);
        ASSERT_NE(finish, nullptr);
        EXPECT_TRUE(finish->isPassed());
        EXPECT_GT(ItemManager::getInstance()->getCoin(), coins) << "every game earns coins";
        ++played;
        if (boss) break;
        ready = walkToCurrentLevel();
    }
    EXPECT_TRUE(coinLevel) << "chapter 1 has a coin level";
    EXPECT_GE(played, 3);
    EXPECT_EQ(UserData::getInstance()->getBigLevel(), 2);
    EXPECT_EQ(UserData::getInstance()->getSmallLevel(), 1);
    EXPECT_EQ(UserData::getInstance()->getUserLevelLock(), 2) << "chapter 2 is open";
    writeProfile(profile());
}

// A versus match of two players on their own halves, the left one faster: the left wins by
// finding every target under the right one's bomb; the finish screens show it with the running
// score; coins earned and the bomb thrown count in memory, but nothing of the match is saved;
// the loser's exit button leaves the mode.
void JourneyStage::playVersusToItsEnd() {
    const auto saved = menutest::saveRows(h.writableFolder());
    const int coins = ItemManager::getInstance()->getCoin();
    const UserData* user = UserData::getInstance();
    const int exp = user->getUserExp();
    const int bombs = ItemManager::getInstance()->getBombItem();
    ASSERT_GE(bombs, 2) << "the right player starts with a bomb";
    ScenePK* match = playVersus();
    ASSERT_NE(match, nullptr);
    const GamePKLayer* left = match->getLeftLayer();
    const GamePKLayer* right = match->getRightLayer();
    EXPECT_TRUE(engine::Log::contains("pk pass, 1, win"));
    EXPECT_FALSE(engine::Log::contains("pk over")) << "decided by the targets, not the clock";
    EXPECT_EQ(left->getTargetsCompleted(), left->getTargetQuota());
    EXPECT_GT(right->getTargetsCompleted(), 0) << "the right player found targets too";
    EXPECT_LT(right->getTargetsCompleted(), right->getTargetQuota());
    EXPECT_EQ(left->getWrongTaps() + right->getWrongTaps(), 0);
    ASSERT_NE(left->getAttackerSprite(), nullptr) << "the right player's bomb came";
    EXPECT_EQ(right->getAttackerSprite(), nullptr);
    EXPECT_EQ(ItemManager::getInstance()->getBombItem(), bombs - 1);
    EXPECT_EQ(user->getLeftScore(), 1);
    EXPECT_EQ(user->getRightScore(), 0);
    EXPECT_EQ(match->getMiddle()->getLeftScoreLabel()->getString(), "1");
    EXPECT_EQ(match->getMiddle()->getRightScoreLabel()->getString(), "0");
    GamePKFinish* winner = match->getLeftFinish();
    GamePKFinish* loser = match->getRightFinish();
    ASSERT_NE(winner, nullptr);
    ASSERT_NE(loser, nullptr);
    EXPECT_TRUE(winner->isWon());
    EXPECT_FALSE(loser->isWon());
    EXPECT_NE(winner->getBanner()->getTexture()->name().find("VSOneWin"), std::string::npos);
    EXPECT_NE(loser->getBanner()->getTexture()->name().find("VSOneLose"), std::string::npos);
    EXPECT_EQ(winner->getOwnScoreLabel()->getString(), "1");
    EXPECT_EQ(loser->getOwnScoreLabel()->getString(), "0");
    EXPECT_EQ(loser->getOtherScoreLabel()->getString(), "1");
    EXPECT_GT(ItemManager::getInstance()->getCoin(), coins) << "found targets earn coins";
    EXPECT_EQ(user->getUserExp(), exp) << "a versus match earns no experience";
    EXPECT_EQ(menutest::saveRows(h.writableFolder()), saved) << "the match writes nothing";

    h.tap(centreOf(loser->getMenu()->getChildren().back().get()));
    h.frames(2);
    EXPECT_NE(dynamic_cast<ScenePKStart*>(h.scene()), nullptr);
    EXPECT_EQ(user->getLeftScore() + user->getRightScore(), 0) << "leaving resets the score";
}

// A later run: an endless game, a ranked challenge and a versus match; levels played on until
// the purse holds a character's price; then the shop and player info from the start screen.
TEST_F(JourneyStage, DISABLED_ModesAndShop) {
    loadSave();
    ASSERT_NE(playMode(ModeEndless, 30), nullptr);
    EXPECT_GE(UserData::getInstance()->getMaxRecord(), 10) << "the endless record is kept";
    ASSERT_NE(playMode(ModeRanked, 20), nullptr);

    playVersusToItsEnd();
    if (HasFatalFailure()) return;

    const int price = 200 + 4999 + 800 + 1;
    for (int games = 0; ItemManager::getInstance()->getCoin() < price && games < 300; ++games) {
        ASSERT_NE(playFromReady(walkToCurrentLevel()), nullptr);
    }
    const int coins = ItemManager::getInstance()->getCoin();
    ASSERT_GE(coins, price);
    h.run(QXLGameStartScene::scene());
    h.play(harness::readText(LUMIVANE_TEST_DATA "/shop/visit.txt"));
    const auto rows = menutest::saveRows(h.writableFolder());
    EXPECT_EQ(rows.at("coin"), std::to_string(coins - 200 - 4999 - 800));
    EXPECT_EQ(rows.at("itemInfo").substr(0, 7), R"({"1":6,)");
    EXPECT_EQ(rows.at("unlockRole"), "0,1,1,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(rows.at("skillInfo").substr(0, 7), R"({"1":1,)");
    EXPECT_EQ(rows.at("role"), "2");
    writeProfile(profile());
}

// A later run: the save loads as the start screen loads it, with every value as it was.
TEST_F(JourneyStage, DISABLED_Reopen) {
    loadSave();
    const std::map<std::string, std::string> before = readProfile();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(profile(), before);
}

TEST(Journey, ANewPlayersProgressSurvivesEveryRestart) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lumivane-journey-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    // The folder goes whatever the outcome.
    const std::unique_ptr<const std::filesystem::path, void (*)(const std::filesystem::path*)>
        removal(&folder,
                [](const std::filesystem::path* path) { std::filesystem::remove_all(*path); });
    ASSERT_EQ(runStage(folder, "FirstRunAndChapterOne"), 0);
    const auto rows = menutest::saveRows(folder);
    EXPECT_EQ(rows.at("bigLevel"), "2");
    ASSERT_EQ(runStage(folder, "Reopen"), 0);
    EXPECT_EQ(menutest::saveRows(folder), rows) << "a start changes nothing in the save";
    ASSERT_EQ(runStage(folder, "ModesAndShop"), 0);
    const auto later = menutest::saveRows(folder);
    ASSERT_EQ(runStage(folder, "Reopen"), 0);
    EXPECT_EQ(menutest::saveRows(folder), later);
}
