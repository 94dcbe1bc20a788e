// The desktop program, as a process, given options, scripts and content it cannot use: it stops
// with a message and an exit status a calling script can tell apart, and its standard output
// carries nothing of the game's log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../engine/TemporaryFolder.h"
#include "AppDelegate.h"
#include "ProgramRun.h"

namespace {

using engine::testing::TemporaryFolder;

// The status of a command line the program does not take.
constexpr int kBadOptions = 2;

constexpr const char* kResources = LUMIVANE_SOURCE_DIR "/Resources";

// Links `to` at `at` every entry of the folder `from` except `except`.
void linkEntries(const std::filesystem::path& from, const std::filesystem::path& to,
                 const std::string& except) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        if (entry.path().filename() == except) continue;
        std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
    }
}

// A content folder under `folder` that is the game's own but for `file`, which holds `bytes`:
// every other file is a link to the real one.
std::string contentWith(const std::string& folder, const std::string& file,
                        const std::string& bytes) {
    const std::filesystem::path root = folder + "content";
    std::filesystem::path from = kResources;
    std::filesystem::path to = root;
    for (const auto& part : std::filesystem::path(file)) {
        linkEntries(from, to, part.string());
        from /= part;
        to /= part;
    }
    std::ofstream(to, std::ios::binary) << bytes;
    return root.string();
}

// How many times `text` occurs in `log`.
std::size_t occurrences(const std::string& log, const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
        ++count;
    }
    return count;
}

class ProgramOnBadInputTest : public ::testing::Test {
protected:
    // Runs the program headless on the test's writable folder; `log` receives what it wrote to
    // its standard error, the returned run its standard output.
    ProgramRun play(const std::string& options, std::string* log = nullptr) const {
        const std::string logFile = folder_.path() + "log.txt";
        ProgramRun run = runCommand("'" LUMIVANE_PROGRAM "' --headless --writable '" +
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

    // Plays the committed script `script` (of tests/data) on content that is the game's own but
    // for `file`, which holds `bytes`.
    ProgramRun playOnContentWith(const char* script, long seed, const std::string& file,
                                 const std::string& bytes, std::string* log) const {
        return play("--seed " + std::to_string(seed) + " --resources '" +
                        contentWith(folder_.path(), file, bytes) + "' --script '" +
                        LUMIVANE_TEST_DATA + "/" + script + "'",
                    log);
    }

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

// Broken content the game cannot go on without stops it with a report naming the file, instead
// of leaving the player on a screen with no way on.
TEST_F(ProgramOnBadInputTest, ContentTheGameCannotGoOnWithoutStopsItWithAReport) {
    struct Case {
        const char* file;
        std::string bytes;
        // A script that reaches the screen that needs the file, with its seed.
        const char* script;
        long seed;
        const char* report;
    };
    const std::string garbled = "\x7f\x03level\xff 1 2\n\x01\x02 3 | 4\nEnd\n";
    const Case cases[] = {
        // The start screen would show no buttons.
        {"Zh_CN.xml", "<plist><dict><key>single", "menus/first-run.txt", 1,
         "Zh_CN.xml: the string table holds no texts"},
        // A level would show no pictures.
        {"image.xml", "", "scripts/first-level.txt", 5,
         "image.xml: the catalogue holds no pictures"},
        // A level would ask for nothing.
        {"data/info.txt", garbled, "scripts/first-level.txt", 5,
         "data/info.txt: no picture of the catalogue has a kind"},
        // The map would have no road to walk.
        {"data/level.txt", garbled, "menus/first-run.txt", 1,
         "data/level.txt: no map for chapter 1"},
        {"data/level.txt", "level 1\n110 68x.7 0\n232.3 640 1\n-1\nEnd\n", "menus/first-run.txt", 1,
         "data/level.txt: chapter 1: not an \"x y type\" point: \"110 68x.7 0\""},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder_.path());
        std::filesystem::create_directories(folder_.path());
        std::string log;
        const ProgramRun run = playOnContentWith(c.script, c.seed, c.file, c.bytes, &log);
        EXPECT_EQ(run.status, kExitContentMissing) << c.file << "\n" << log;
        EXPECT_NE(log.find(std::string("the game stopped on broken content: ") + c.report),
                  std::string::npos)
            << c.file << "\n"
            << log;
    }
}

// A damaged atlas loses its pictures, not the game: it is reported once, and the exit status
// still tells a calling script that something was missing.
TEST_F(ProgramOnBadInputTest, ADamagedPictureIsLoggedOnceAndFailsTheExitStatus) {
    std::string log;
    const ProgramRun run = playOnContentWith("scripts/first-level.txt", 5, "pic/P2.png",
                                             "\x89PNG\r\n\x1a\n broken", &log);
    EXPECT_EQ(run.status, kExitContentMissing) << log;
    for (const char* once : {"cannot decode", "cannot load", "not loaded"}) {
        EXPECT_EQ(occurrences(log, once), 1u) << once << "\n" << log;
    }
    EXPECT_NE(log.find("pictures that could not be loaded: "), std::string::npos) << log;
    // The game went on into the level, where the pictures of that atlas are missing.
    EXPECT_NE(log.find("game start: mode 1"), std::string::npos) << log;
    EXPECT_EQ(log.find("the game stopped"), std::string::npos) << log;
}

}  // namespace
