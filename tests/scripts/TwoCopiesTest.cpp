// Two copies of the desktop program on one save folder: the second says the save is in use and
// stops, and the save is what the first alone makes of it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The exit status of a copy that found the save in use.
constexpr int kSaveInUse = 4;

// One copy of the program, started in the background on a writable folder, playing the first
// run of a new player; what it writes goes to a log file.
class Copy {
public:
    Copy(const std::string& folder, const char* display, std::string log) : log_(std::move(log)) {
        const std::vector<std::string> arguments = {
            LUMIVANE_PROGRAM, display,
            "--seed",         "3",
            "--resources",    LUMIVANE_SOURCE_DIR "/Resources",
            "--writable",     folder,
            "--script",       LUMIVANE_TEST_DATA "/menus/first-run.txt"};
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Copy() { wait(); }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    // Waits for the copy to end; its exit status (-1 when it did not exit by itself).
    int wait() {
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            pid_ = -1;
        }
        return status_;
    }
    // What the copy wrote.
    std::string log() const {
        std::ifstream in(log_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::string log_;
    pid_t pid_ = -1;
    int status_ = -1;
};

class TwoCopies : public ::testing::Test {
protected:
    TwoCopies() {
        std::string pattern = (fs::temp_directory_path() / "lumivane-copies-XXXXXX").string();
        if (::mkdtemp(pattern.data())) root_ = pattern;
        fs::create_directory(folder());
    }
    ~TwoCopies() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    std::string folder() const { return root_ + "/save/"; }
    std::string logOf(const char* copy) const { return root_ + "/" + copy + ".log"; }
    // Every row of the save as (name, value), in ID order.
    std::vector<std::pair<std::string, std::string>> rows() const {
        std::vector<std::pair<std::string, std::string>> rows;
        sqlite3* db = nullptr;
        sqlite3_open_v2((folder() + "save.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, value FROM MyTable_1 ORDER BY ID", -1, &query,
                           nullptr);
        while (sqlite3_step(query) == SQLITE_ROW) {
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)),
                              reinterpret_cast<const char*>(sqlite3_column_text(query, 1)));
        }
        sqlite3_finalize(query);
        sqlite3_close(db);
        return rows;
    }
    // The save a first run leaves: its fourteen rows, with the name typed in the tutorial.
    void expectOneFirstRun() const {
        const auto saved = rows();
        ASSERT_EQ(saved.size(), 14u);
        EXPECT_EQ(saved[0], (std::pair<std::string, std::string>{"name", "Lee 小明"}));
        EXPECT_EQ(saved[12], (std::pair<std::string, std::string>{"tuturial", "2"}));
    }
    // A copy that stopped at once: it said why and touched nothing of the save.
    static void expectStoppedUntouched(const std::string& log) {
        EXPECT_NE(log.find("is in use by another copy of the game; this copy stops"),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("save.db: saved"), std::string::npos) << log;
        EXPECT_EQ(log.find("save.db: save failed"), std::string::npos) << log;
    }

    std::string root_;
};

TEST_F(TwoCopies, ACopyStartedWhileAnotherPlaysSaysTheSaveIsInUseAndStops) {
    Copy first(folder(), "--offscreen", logOf("first"));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(folder() + "save.db") && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(fs::exists(folder() + "save.db"));
    Copy second(folder(), "--headless", logOf("second"));
    EXPECT_EQ(second.wait(), kSaveInUse);
    expectStoppedUntouched(second.log());
    EXPECT_EQ(first.wait(), 0) << first.log();
    expectOneFirstRun();
}

TEST_F(TwoCopies, TwoCopiesStartedAtOnceOnANewFolderMakeOneSave) {
    // Played at the pace of the clock, so that neither can finish before the other starts.
    Copy one(folder(), "--offscreen", logOf("one"));
    Copy other(folder(), "--offscreen", logOf("other"));
    const int statuses[] = {one.wait(), other.wait()};
    ASSERT_EQ(std::count(std::begin(statuses), std::end(statuses), kSaveInUse), 1)
        << one.log() << other.log();
    EXPECT_EQ(std::count(std::begin(statuses), std::end(statuses), 0), 1);
    expectStoppedUntouched(statuses[0] == kSaveInUse ? one.log() : other.log());
    expectOneFirstRun();
}

}  // namespace
