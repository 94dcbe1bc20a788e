// The desktop program, as a process, given options, scripts and content it cannot use: it stops
// with a message and an exit status a calling script can tell apart, and its standard output
// carries nothing of the game's log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../engine/TemporaryFolder.h"
#include "ProgramRun.h"

namespace {

using engine::testing::TemporaryFolder;

// The status of a command line the program does not take.
constexpr int kBadOptions = 2;

class ProgramOnBadInputTest : public ::testing::Test {
protected:
    // Runs the program headless on the test's writable folder; `log` receives what it wrote to
    // its standard error, the returned run its standard output.
    ProgramRun play(const std::string& options, std::string* log = nullptr) const {
        const std::string logFile = folder_.path() + "log.txt";
        ProgramRun run = runCommand("'" LUMIVANE_PROGRAM "' --headless --seed 1 --writable '" +
                                    folder_.path() + "' " + options + " 2>'" + logFile + "'");
        if (log) {
            std::ostringstream text;
            text << std::ifstream(logFile).rdbuf();
            *log = text.str();
        }
        return run;
    }
    // A script that waits past the logo onto the start screen and ends the program.
    std::string toTheStartScreen() const { return folder_.write("start.txt", "wait 5\nquit\n"); }

    static constexpr const char* kResources = LUMIVANE_SOURCE_DIR "/Resources";
    TemporaryFolder folder_;
};

TEST_F(ProgramOnBadInputTest, AFolderGivenAsTheScriptIsABadOption) {
    std::string log;
    const ProgramRun run = play(
        std::string("--resources '") + kResources + "' --script '" + folder_.path() + "'", &log);
    EXPECT_EQ(run.status, kBadOptions);
    EXPECT_NE(log.find("--script takes a file"), std::string::npos) << log;
}

TEST_F(ProgramOnBadInputTest, AContentFolderThatIsMissingOrAFileIsABadOption) {
    for (const std::string& resources : {folder_.path() + "nothing-here", toTheStartScreen()}) {
        std::string log;
        const ProgramRun run =
            play("--resources '" + resources + "' --script '" + toTheStartScreen() + "'", &log);
        EXPECT_EQ(run.status, kBadOptions) << resources;
        EXPECT_NE(log.find("--resources takes the content folder"), std::string::npos) << log;
    }
}

TEST_F(ProgramOnBadInputTest, AFreshSaveWritesNothingToTheStandardOutput) {
    std::string log;
    const ProgramRun run =
        play(std::string("--resources '") + kResources + "' --script '" + toTheStartScreen() + "'",
             &log);
    ASSERT_EQ(run.status, 0) << log;
    EXPECT_EQ(run.log, "");
    // The empty task list of a new player is still reported, in the log.
    EXPECT_NE(log.find("Invalid JSON Node"), std::string::npos) << log;
}

}  // namespace
