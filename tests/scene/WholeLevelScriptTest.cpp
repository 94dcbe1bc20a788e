// A whole normal level played by taps to its last picture, as an input script of the desktop
// host: one test plays it and writes the script it played, the other replays the committed
// script (tests/data/scene/normal_level.txt, see the README there) on the same game.
#include <filesystem>
#include <fstream>

#include "GameFixture.h"

namespace {

// The level the script plays, with the seed the harness starts from.
constexpr GameSetup kLevel{.mode = ModeNormal, .chapter = 2, .level = 6};
constexpr long kSeed = 11;

class WholeLevelScriptTest : public GameTest {
protected:
    WholeLevelScriptTest() : GameTest(harness::Harness::Options{.seed = kSeed}) {}

    static std::string committedScriptPath() {
        return std::string(LUMIVANE_TEST_DATA) + "/scene/normal_level.txt";
    }
    // Checks that the game was won by its last picture.
    static void expectPassed(const GameScene* game) {
        EXPECT_TRUE(game->isGameEnded());
        EXPECT_TRUE(engine::Log::contains("game pass: mode 1"));
        EXPECT_EQ(game->getRemainingCount(), 0);
        EXPECT_EQ(game->getTargetsCompleted(), game->getTargetQuota());
        EXPECT_EQ(game->getWrongTaps(), 0);
    }
};

}  // namespace

TEST_F(WholeLevelScriptTest, PlayingEveryTargetPassesTheLevelAndGivesTheCommittedScript) {
    std::string script = "# chapter 2, level 6 of a normal game, seed 11: every target found\n";
    recording = &script;
    GameScene* game = startGame(kLevel);
    ASSERT_EQ(game->getTargetQuota(), 4);
    for (int taps = 0; !game->isGameEnded() && taps < 100; ++taps) {
        ASSERT_NE(tapPicture(game, [game](PicBox* b) { return matchesTarget(game, b); }), nullptr);
    }
    expectPassed(game);
    EXPECT_GT(game->getControl()->getTimeLeft(), 0);

    const std::filesystem::path out = std::filesystem::path(LUMIVANE_SOURCE_DIR) / "out/game";
    std::filesystem::create_directories(out);
    std::ofstream(out / "normal_level.txt") << script;
    EXPECT_EQ(harness::readText(committedScriptPath()), script)
        << "the content changed: copy out/game/normal_level.txt to " << committedScriptPath();
}

TEST_F(WholeLevelScriptTest, TheCommittedScriptPlaysTheLevelToItsLastPicture) {
    const std::string script = harness::readText(committedScriptPath());
    ASSERT_FALSE(script.empty()) << committedScriptPath();
    GameScene* game = startGame(kLevel);
    h.play(script);
    expectPassed(game);
}
