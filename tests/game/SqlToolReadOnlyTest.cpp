// A save folder that cannot be written: the save is read as it is, the player is told once that
// progress will not be kept, and nothing in the folder changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "PrivateMount.h"
#include "SaveFailBoxes.h"
#include "SaveFolder.h"
#include "engine/core/Log.h"
#include "engine/services/MessageBox.h"
#include "player/ItemManager.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {

namespace fs = std::filesystem;

// Every file of the folder with its bytes.
std::map<std::string, std::string> filesOf(const SaveFolder& folder) {
    // Keyed by file name in a sorted map, so two snapshots compare equal whatever order the
    // directory iterator returned the files in. A file that was added, removed or altered by one
    // byte makes them differ.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>()};
    }
    return files;
}

// Folds the log into the file and closes it as any other SQLite program does, which removes
// the journal files.
void closeAsAnotherProgram(const SaveFolder& folder) {
    sqlite3* db = nullptr;
    sqlite3_open(folder.database().c_str(), &db);
    // TRUNCATE moves the logged pages into the database file and cuts the log to zero bytes.
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Each case saves real progress while the folder is still writable, mounts it read-only, then
// starts the game again and tries two more saves.
TEST(ReadOnlySave, AReturningPlayerKeepsTheirProgressAndIsToldOnceItWillNotBeKept) {
    struct Case {
        const char* what;
        bool closedByAnotherProgram;
    };
    const Case cases[] = {
        {"as the game leaves it, with its log files", false},
        {"folded and closed by another program, no journal files", true},
    };
    for (const Case& c : cases) {
        SaveFolder folder;
        SaveFolder::startGame();
        SqlTool::getInstance()->updateTuturialStep(3);
        SqlTool::getInstance()->saveCoin(1234);
        SqlTool::getInstance()->saveLevelInfo(2, 5);
        if (c.closedByAnotherProgram) closeAsAnotherProgram(folder);
        // Checks the setup itself: the first case must still have its -wal file and the second
        // must not, or both would test the same starting state.
        ASSERT_EQ(fs::exists(folder.database() + "-wal"), !c.closedByAnotherProgram) << c.what;
        // Taken after the last successful write and before the mount, so a later difference can
        // only come from the read-only run.
        const auto before = filesOf(folder);

        PrivateMount readOnly = PrivateMount::readOnly(folder.path());
        if (!readOnly.mounted()) GTEST_SKIP() << "this process may not mount";
        // Clears what the first session left in memory, so the 3 and 1234 expected below must have
        // been read from the file.
        UserData::getInstance()->setTuturialStep(0);
        ItemManager::getInstance()->setCoin(0);
        engine::Log::clear();
        engine::MessageBox::clearRecorded();

        SaveFolder::startGame();
        EXPECT_EQ(UserData::getInstance()->getTuturialStep(), 3) << c.what;
        EXPECT_EQ(ItemManager::getInstance()->getCoin(), 1234) << c.what;
        EXPECT_EQ(UserData::getInstance()->getBigLevel(), 2) << c.what;
        EXPECT_EQ(UserData::getInstance()->getSmallLevel(), 5) << c.what;
        SqlTool::getInstance()->saveCoin(1300);
        SqlTool::getInstance()->saveLevelInfo(2, 6);

        // Two saves fail after the restart, yet one box is expected: later failures in the same
        // session stay quiet.
        EXPECT_EQ(saveFailBoxes(), 1u) << c.what;
        EXPECT_TRUE(engine::Log::contains("save.db: save failed {\"coin\":\"1300\"}: ")) << c.what;
        EXPECT_FALSE(engine::Log::contains("damaged save")) << c.what;
        EXPECT_FALSE(engine::Log::contains("save.db: saved ")) << c.what;
        EXPECT_EQ(filesOf(folder), before) << c.what;
    }
}

TEST(ReadOnlySave, ANewPlayerInAFolderThatCannotBeWrittenIsToldOnceAndNoFileAppears) {
    SaveFolder folder;
    PrivateMount readOnly = PrivateMount::readOnly(folder.path());
    if (!readOnly.mounted()) GTEST_SKIP() << "this process may not mount";
    engine::MessageBox::clearRecorded();
    SaveFolder::startGame();
    // This save has to fail as well, so the count below covers both the start that could not
    // create a save and a later write.
    SqlTool::getInstance()->updateTuturialStep(1);
    EXPECT_EQ(saveFailBoxes(), 1u);
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

}  // namespace
