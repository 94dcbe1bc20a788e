/*
 * Damages real save databases in several ways and checks that checkTableIsExist moves the damaged
 * one aside under a name starting with "save.db.damaged-", with its content unchanged. The calls
 * then follow the order of a game start: init builds a fresh save and getLoginData loads it. Sound
 * saves go through the same check and must stay where they are with the same rows. Each case works
 * in its own SaveFolder, which also redirects the SqlTool singleton through the writable path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "SaveFolder.h"
#include "engine/core/Log.h"
#include "player/ItemManager.h"
#include "storage/SqlTool.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so the comparison is byte for byte; a file that cannot be opened gives an empty
// string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void overwrite(const std::string& path, std::size_t offset, std::size_t count) {
    // Opening for both reading and writing keeps the existing content, so only the chosen range
    // changes.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    for (std::size_t i = 0; i < count; ++i) file.put(static_cast<char>(0xA5 ^ (i * 37)));
}

// A save with progress in it, checkpointed into the database file itself.
void makeSave(const SaveFolder& folder) {
    SaveFolder::startGame();
    SqlTool::getInstance()->saveCoin(4321);
    sqlite3* db = nullptr;
    sqlite3_open(folder.database().c_str(), &db);
    // Moves the write-ahead log into save.db and cuts the log to nothing. Otherwise the coins
    // could still sit only in the log, and damage to the main file would not reach them.
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Kept damaged saves beside the save (their journal files not counted).
std::vector<fs::path> keptAside(const SaveFolder& folder) {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        // SQLite names these files after the database, so a kept save can have them beside it
        // under the same prefix; counting them would make one save look like several.
        const bool journal = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.rfind("save.db.damaged-", 0) == 0 && !journal) {
            kept.push_back(entry.path());
        }
    }
    return kept;
}

TEST(DamagedSave, IsKeptAsideAndAFreshSaveStarts) {
    struct Case {
        const char* damage;
        std::function<void(const std::string& path)> apply;
    };
    // The offsets follow 4096-byte pages: garbling from 0 hits the file header, while garbling
    // from 4096 leaves the first page whole and hits the second.
    const Case cases[] = {
        {"cut to 100 bytes", [](const std::string& path) { fs::resize_file(path, 100); }},
        {"cut to its first page", [](const std::string& path) { fs::resize_file(path, 4096); }},
        {"header garbled", [](const std::string& path) { overwrite(path, 0, 100); }},
        {"table page garbled", [](const std::string& path) { overwrite(path, 4096, 300); }},
        {"folder in its place",
         [](const std::string& path) {
             fs::remove(path);
             // The inner folder makes it non-empty and later proves that the folder was moved with
             // its content.
             fs::create_directories(path + "/inside");
         }},
    };
    for (const Case& c : cases) {
        SaveFolder folder;
        makeSave(folder);
        c.apply(folder.database());
        const bool isFolder = fs::is_directory(folder.database());
        // Has to be read before the check below, which moves the file away.
        const std::string damaged = isFolder ? "" : readFile(folder.database());
        engine::Log::clear();

        EXPECT_FALSE(SqlTool::getInstance()->checkTableIsExist()) << c.damage;
        SqlTool::getInstance()->init();
        // A value the fresh save does not hold, so the 0 expected below can only come from
        // getLoginData.
        ItemManager::getInstance()->setCoin(1);
        SqlTool::getInstance()->getLoginData();

        EXPECT_EQ(ItemManager::getInstance()->getCoin(), 0) << c.damage;
        EXPECT_EQ(folder.rows().size(), 14u) << c.damage;
        const auto kept = keptAside(folder);
        ASSERT_EQ(kept.size(), 1u) << c.damage;
        if (isFolder) {
            EXPECT_TRUE(fs::is_directory(kept[0] / "inside")) << c.damage;
        } else {
            EXPECT_EQ(readFile(kept[0].string()), damaged) << c.damage;
        }
        EXPECT_TRUE(engine::Log::contains("damaged save " + folder.database())) << c.damage;
        EXPECT_TRUE(engine::Log::contains("kept as " + kept[0].string())) << c.damage;
    }
}

TEST(DamagedSave, ASoundSaveIsUsedAsItIs) {
    // Three sound states: progress in the database file, a file of zero bytes, which SQLite takes
    // as an empty database, and progress still in the write-ahead log.
    const std::function<void(const SaveFolder&)> saves[] = {
        makeSave, [](const SaveFolder& folder) { std::ofstream(folder.database()); },  // empty file
        [](const SaveFolder&) { SaveFolder::startGame(); },  // progress still in the log
    };
    for (const auto& save : saves) {
        SaveFolder folder;
        save(folder);
        const auto before = folder.rows();
        SqlTool::getInstance()->checkTableIsExist();
        EXPECT_TRUE(keptAside(folder).empty());
        EXPECT_EQ(folder.rows(), before);
    }
}

TEST(DamagedSave, TwoDamagedSavesInOneSecondKeepBothCopies) {
    SaveFolder folder;
    // Both rounds normally fall within one second, so a name made from the time alone would let
    // the second copy replace the first.
    for (int i = 0; i < 2; ++i) {
        std::ofstream(folder.database(), std::ios::binary) << "not a database at all, only text";
        EXPECT_FALSE(SqlTool::getInstance()->checkTableIsExist());
    }
    EXPECT_EQ(keptAside(folder).size(), 2u);
    // The fresh save's log went with the file that replaced it, so it cannot be replayed.
    EXPECT_TRUE(fs::exists(keptAside(folder)[0].string() + "-wal") ||
                fs::exists(keptAside(folder)[1].string() + "-wal"));
}

}  // namespace
