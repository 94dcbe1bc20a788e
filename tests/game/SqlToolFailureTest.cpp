// Saves that cannot be written: each failure is logged with SQLite's reason, the player is told
// once, and nothing is reported as saved that was not.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "PrivateMount.h"
#include "SaveFailBoxes.h"
#include "SaveFolder.h"
#include "engine/core/Log.h"
#include "engine/services/MessageBox.h"
#include "player/ItemManager.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {

// Lines of the log that start with `prefix`.
std::vector<std::string> linesStartingWith(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : engine::Log::lines()) {
        // Searching backwards from position 0 can match only at the start of the line.
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
}

// Runs `sql` on a connection of the test's own.
void runOn(const SaveFolder& folder, const char* sql) {
    sqlite3* db = nullptr;
    // A connection apart from SqlTool's changes the file behind its back, and closing it leaves no
    // lock that could disturb the save under test.
    sqlite3_open(folder.database().c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A second real connection to the save holding its write lock until it is released.
class WriteLock {
public:
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write. Tests check held() first, because without the lock the saves would simply succeed.
    explicit WriteLock(const SaveFolder& folder) {
        sqlite3_open(folder.database().c_str(), &db_);
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() {
        release();
        sqlite3_close(db_);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    bool held() const { return held_; }
    void release() {
        // Nothing was written, so the commit only gives up the lock. Clearing held_ makes a second
        // call harmless, as when the destructor follows an explicit release.
        if (held_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        held_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// Gives each test a fresh, loaded save in its own folder. The folder is a member, so its
// constructor has set the writable path before SetUp creates the save; the log and the boxes are
// cleared last, so the tests count only what they cause themselves.
class SaveFailure : public ::testing::Test {
protected:
    void SetUp() override {
        SaveFolder::startGame();
        engine::Log::clear();
        engine::MessageBox::clearRecorded();
    }

    // Two levels' worth of saves: coins, then the chapter and level.
    static void passTwoLevels() {
        // Makes four saves in a fixed order: coin 200, level 1-2, coin 300, level 1-3.
        // expectFailedWith relies on this for its count and for the first and last line.
        for (int level = 2; level <= 3; ++level) {
            SqlTool::getInstance()->saveCoin(100 * level);
            SqlTool::getInstance()->saveLevelInfo(1, level);
        }
    }
    // Every save of `passTwoLevels` failed with `reason`, the player was told once, and the
    // file holds what it held before.
    void expectFailedWith(const std::string& reason, const std::vector<SaveFolder::Row>& before) {
        const auto failed = linesStartingWith("save.db: save failed ");
        // Ends this helper when the count is wrong, since failed[3] below would otherwise reach
        // past the end.
        ASSERT_EQ(failed.size(), 4u);
        EXPECT_EQ(failed[0], "save.db: save failed {\"coin\":\"200\"}: " + reason);
        EXPECT_EQ(failed[3],
                  "save.db: save failed {\"bigLevel\":\"1\",\"smallLevel\":\"3\"}: " + reason);
        EXPECT_TRUE(linesStartingWith("save.db: saved ").empty());
        // Four failures in a row share one box; only a save that succeeds in between lets the next
        // failure show another.
        EXPECT_EQ(saveFailBoxes(), 1u);
        EXPECT_EQ(folder.rows(), before);
    }

    SaveFolder folder;
};

TEST_F(SaveFailure, AFullDiskFailsEverySaveAloudAndTheFirstSaveWithRoomGoesThrough) {
    // The folder is a small tmpfs: the save is made on it, then the rest of it filled.
    PrivateMount disk = PrivateMount::tmpfs(folder.path(), 256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "this process may not mount a tmpfs";
    // The mount hides the save that SetUp made in the same folder, so a new one is needed on the
    // tmpfs.
    SaveFolder::startGame();
    {
        std::ofstream filler(folder.path() + "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Writes 4096-byte blocks until one fails; at 256 KiB the disk holds 64 of them at most,
        // the save included.
        while (filler.write(block.data(), block.size())) {
        }
    }
    const auto before = folder.rows();
    // Setting up the second save may log too, so the record is cleared again before the failures
    // are counted.
    engine::Log::clear();
    engine::MessageBox::clearRecorded();

    passTwoLevels();
    expectFailedWith("database or disk is full", before);

    std::filesystem::remove(folder.path() + "filler");
    SqlTool::getInstance()->saveCoin(400);
    EXPECT_EQ(folder.value("coin"), "400");
    // The log still holds the four failures, but this is the only save since the clearing that
    // went through.
    EXPECT_EQ(linesStartingWith("save.db: saved ").size(), 1u);
}

TEST_F(SaveFailure, AHeldWriteLockFailsTheSavesOnceTheBusyTimeoutRunsOut) {
    const auto before = folder.rows();
    WriteLock other(folder);
    ASSERT_TRUE(other.held());
    // The lock is never released here, so each of the four saves has to give up by itself.
    passTwoLevels();
    expectFailedWith("database is locked", before);
}

TEST_F(SaveFailure, ASaveWaitsForAWriteLockThatIsReleasedSoon) {
    WriteLock other(folder);
    ASSERT_TRUE(other.held());
    // The release must come from another thread because saveCoin blocks this one while it waits
    // for the lock.
    std::thread releaser([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        other.release();
    });
    SqlTool::getInstance()->saveCoin(321);
    // Joining before anything else keeps the thread from using the lock object after it is gone.
    releaser.join();
    EXPECT_EQ(folder.value("coin"), "321");
    EXPECT_TRUE(linesStartingWith("save.db: save failed ").empty());
    EXPECT_EQ(saveFailBoxes(), 0u);
}

TEST_F(SaveFailure, TheBoxComesBackForAFailureAfterASaveWentThrough) {
    {
        // The block ends the first lock before the save of 3. Saves 1 and 2 fail with one box, 3
        // goes through and arms the box again, and 4 fails with the second box, leaving 3 in the
        // file.
        WriteLock other(folder);
        SqlTool::getInstance()->saveCoin(1);
        SqlTool::getInstance()->saveCoin(2);
    }
    SqlTool::getInstance()->saveCoin(3);
    WriteLock again(folder);
    SqlTool::getInstance()->saveCoin(4);
    EXPECT_EQ(saveFailBoxes(), 2u);
    EXPECT_EQ(folder.value("coin"), "3");
}

TEST_F(SaveFailure, ADeletedRowIsPutBackWithItsDefaultLoggedAndThenUpdated) {
    runOn(folder, "DELETE FROM MyTable_1 WHERE name IN ('coin', 'level')");
    SqlTool::getInstance()->saveCoin(50);
    // Writes exp and level, but only level was deleted, so only that row is reported as put back.
    SqlTool::getInstance()->saveUserExpAndLevel(30, 2);

    EXPECT_EQ(linesStartingWith("save.db: row "),
              (std::vector<std::string>{
                  R"(save.db: row "coin" was missing; inserted it with its default "0")",
                  R"(save.db: row "level" was missing; inserted it with its default "1")"}));
    const auto rows = folder.rows();
    ASSERT_EQ(rows.size(), 14u);
    // Back under their own IDs, which the start-up load reads.
    EXPECT_EQ(rows[1], (SaveFolder::Row{2, "level", "2"}));
    EXPECT_EQ(rows[3], (SaveFolder::Row{4, "coin", "50"}));
    // Clears the coins in memory, so the 50 below must have been loaded from the file.
    ItemManager::getInstance()->setCoin(0);
    SqlTool::getInstance()->getLoginData();
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 50);
    EXPECT_EQ(UserData::getInstance()->getUserLevel(), 2);
    EXPECT_EQ(saveFailBoxes(), 0u);
}

TEST_F(SaveFailure, ARowThatCannotBePutBackIsNotReportedAsSaved) {
    // With the row gone an update finds nothing to change, and the trigger refuses the insert that
    // would put it back. Its text 'no' is the reason expected in the log.
    runOn(folder,
          "DELETE FROM MyTable_1 WHERE name = 'coin';"
          "CREATE TRIGGER refuse BEFORE INSERT ON MyTable_1 BEGIN SELECT RAISE(ABORT, 'no'); END;");
    SqlTool::getInstance()->saveCoin(50);
    EXPECT_TRUE(linesStartingWith("save.db: saved ").empty());
    EXPECT_EQ(linesStartingWith("save.db: save failed "),
              std::vector<std::string>{R"(save.db: save failed {"coin":"50"}: no)"});
    EXPECT_EQ(folder.rows().size(), 13u);
}

TEST_F(SaveFailure, APairOneOfWhoseRowsFailsKeepsNeither) {
    // The trigger refuses only the level row, so exp alone could be written. Finding exp still at
    // its starting "0" shows that both belong to one transaction that was undone as a whole.
    runOn(folder,
          "CREATE TRIGGER refuse BEFORE UPDATE ON MyTable_1 WHEN NEW.name = 'level' "
          "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    SqlTool::getInstance()->saveUserExpAndLevel(30, 2);
    EXPECT_EQ(folder.value("exp"), "0");
    EXPECT_EQ(
        linesStartingWith("save.db: save failed "),
        std::vector<std::string>{R"(save.db: save failed {"exp":"30","level":"2"}: refused)"});
}

// Uses no fixture because SaveFailure would already have created the save whose set-up is to fail
// here.
TEST(SaveSetUp, AHeldWriteLockStopsTheSetUpInsteadOfAddingRowsOutsideIt) {
    SaveFolder folder;
    // Any table will do: it gives the lock a real database to hold while MyTable_1 does not exist
    // yet.
    runOn(folder, "CREATE TABLE other (x)");
    engine::Log::clear();
    {
        WriteLock other(folder);
        ASSERT_TRUE(other.held());
        SqlTool::getInstance()->init();
    }
    // Checked after the lock is gone, so the missing rows come from the set-up having stopped, not
    // from a read that was blocked.
    EXPECT_TRUE(folder.rows().empty());
    EXPECT_FALSE(SqlTool::getInstance()->checkTableIsExist());
    // The whole set-up reports one failure instead of one for each row it would have added, and
    // index 0 below needs that line to exist.
    ASSERT_EQ(linesStartingWith("save.db: save failed ").size(), 1u);
    EXPECT_NE(linesStartingWith("save.db: save failed ")[0].find(": database is locked"),
              std::string::npos);
}

}  // namespace
