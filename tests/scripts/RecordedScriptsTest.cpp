// The committed whole-level scripts (tests/data/scripts/) replayed by the desktop program
// itself, as a process, with the outcome read from its log and its save.db.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "../menus/MenuTestKit.h"
#include "ProgramRun.h"
#include "player/UserData.h"

namespace {

// What a failure adds when a committed script no longer fits the game.
const char* const kReRecord =
    " the script no longer plays its levels on this content (or this game): re-record the "
    "scripts with `bash tools/record_scripts.sh` (see tests/data/scripts/README.md)";

// How a script is replayed.
struct Replay {
    const char* script;
    long seed;
};

// How the program shows the game: not at all, in offscreen pixels, or in a window on a virtual
// display, at the pace of the clock.
enum class Display { Headless, Offscreen, Window };

// The committed scripts with the seeds they were recorded with.
constexpr Replay kFirstLevel{"first-level.txt", 5};
constexpr Replay kNextLevel{"next-level.txt", 6};

class RecordedScriptsTest : public ::testing::Test {
protected:
    RecordedScriptsTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lumivane-scripts-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder_ = pattern + "/";
    }
    ~RecordedScriptsTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Replays a committed script on the test's writable folder.
    ProgramRun replay(const Replay& how, Display display = Display::Headless) const {
        const char* const options[] = {" --headless", " --offscreen", ""};
        const std::string command =
            std::string("'") + LUMIVANE_PROGRAM + "'" + options[static_cast<int>(display)] +
            " --seed " + std::to_string(how.seed) +
            " --resources '" LUMIVANE_SOURCE_DIR "/Resources' --writable '" + folder_ +
            "' --script '" + scriptPath(how.script) + "' 2>&1 >/dev/null";
        return display == Display::Window ? runOnVirtualDisplay(command) : runCommand(command);
    }
    // Where a committed script is.
    static std::string scriptPath(const char* script) {
        return std::string(LUMIVANE_TEST_DATA) + "/scripts/" + script;
    }
    // The rows of the save in the test's folder.
    [[nodiscard]] std::map<std::string, std::string> saved() const {
        return menutest::saveRows(folder_);
    }
    // The save both scripts leave, played one after the other from an empty folder.
    std::map<std::string, std::string> savedAfterBoth(Display display) const {
        std::filesystem::remove_all(folder_);
        EXPECT_EQ(replay(kFirstLevel, display).status, 0);
        EXPECT_EQ(replay(kNextLevel, display).status, 0);
        return saved();
    }
    // Checks that a run passed `level` of chapter 1 without a wrong tap, looking in its log
    // from `from` on; where the log goes on after the pass.
    static std::size_t expectPassed(const ProgramRun& run, const char* script, int level,
                                    std::size_t from = 0) {
        const std::string what = std::string(script) + ", level " + std::to_string(level) + ": ";
        const std::size_t started = run.log.find(
            "game start: mode 1, boss 0, chapter 1, level " + std::to_string(level) + "\n", from);
        if (started == std::string::npos) {
            ADD_FAILURE() << what << "no game started;" << kReRecord;
            return run.log.size();
        }
        const std::size_t ended = run.log.find("game ", run.log.find('\n', started));
        if (ended == std::string::npos || run.log.compare(ended, 17, "game pass: mode 1") != 0) {
            ADD_FAILURE() << what << "the game was not passed;" << kReRecord;
            return run.log.size();
        }
        EXPECT_EQ(run.log.find("wrong taps 0,", ended), run.log.find("wrong taps", ended)) << what;
        return ended;
    }
    // Checks that the save holds `level` of chapter 1 as the current one, more coins than
    // `before` and at least the experience of the `passed` normal levels more.
    static void expectAdvanced(const std::map<std::string, std::string>& after,
                               const std::map<std::string, std::string>& before, int level,
                               int passed, const char* script) {
        EXPECT_EQ(after.at("bigLevel"), "1") << script << kReRecord;
        EXPECT_EQ(after.at("smallLevel"), std::to_string(level)) << script << kReRecord;
        EXPECT_GT(std::stoi(after.at("coin")), std::stoi(before.at("coin"))) << script;
        EXPECT_GE(totalExperience(after) - totalExperience(before), kLevelExperience * passed)
            << script;
    }
    // The experience of a save's player level and its progress in it, as one figure.
    static int totalExperience(const std::map<std::string, std::string>& rows) {
        int total = std::stoi(rows.at("exp"));
        for (int level = 1; level < std::stoi(rows.at("level")); ++level) {
            total += UserData::getInstance()->getNeedExp(level);
        }
        return total;
    }

    // What every passed normal level gives; task rewards may add more.
    static constexpr int kLevelExperience = 102;

    std::string folder_;
};

TEST_F(RecordedScriptsTest, FirstLevelScriptPlaysANewPlayerThroughChapterOnesFirstLevel) {
    const ProgramRun run = replay(kFirstLevel);
    ASSERT_EQ(run.status, 0) << run.log;
    expectPassed(run, kFirstLevel.script, 1);
    const std::map<std::string, std::string> rows = saved();
    ASSERT_FALSE(rows.empty()) << kFirstLevel.script << kReRecord;
    EXPECT_EQ(rows.at("tuturial"), "3");
    // Before the game a new player holds the welcome note's 500 coins and no experience.
    expectAdvanced(rows, {{"coin", "500"}, {"level", "1"}, {"exp", "0"}}, 2, 1, kFirstLevel.script);
}

TEST_F(RecordedScriptsTest, NextLevelScriptGoesFromTheMapThroughALevelAndTheResultsIntoTheNext) {
    ASSERT_EQ(replay(kFirstLevel).status, 0);
    const std::map<std::string, std::string> before = saved();
    ASSERT_EQ(before.at("smallLevel"), "2") << kFirstLevel.script << kReRecord;

    const ProgramRun run = replay(kNextLevel);
    ASSERT_EQ(run.status, 0) << run.log;
    const std::size_t second = expectPassed(run, kNextLevel.script, 2);
    expectPassed(run, kNextLevel.script, 3, second);
    expectAdvanced(saved(), before, 4, 2, kNextLevel.script);
}

TEST_F(RecordedScriptsTest, OffscreenReplaysDrawingEveryFrameEndInTheSameSaveAsHeadlessOnes) {
    EXPECT_EQ(savedAfterBoth(Display::Offscreen), savedAfterBoth(Display::Headless));
}

TEST_F(RecordedScriptsTest, WindowReplaysAtTheClocksPaceEndInTheSameSaveAsHeadlessOnes) {
    if (!virtualDisplays()) GTEST_SKIP() << "no xvfb-run";
    EXPECT_EQ(savedAfterBoth(Display::Window), savedAfterBoth(Display::Headless));
}

}  // namespace
