/*
 * Runs SqlTool's save, load and grouping calls against an actual SQLite file, with a SaveFolder
 * for every test. Values travel from arguments or the singleton managers into rows, and are
 * checked either directly in the file through the folder or by loading them back with startGame or
 * getLoginData. The managers outlive a single test, so several tests put a marker value in memory
 * before a load to tell a loaded value from a leftover one. Failures are provoked from outside,
 * with a blocked path or a refused row, and then observed through the log and the unchanged rows.
 */
#include "storage/SqlTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "RefusedSaveRow.h"
#include "SaveFolder.h"
#include "engine/core/Log.h"
#include "player/ItemManager.h"
#include "player/SkillManager.h"
#include "player/TaskManager.h"
#include "player/UserData.h"

namespace {

using Row = SaveFolder::Row;

// The rows are in ID order and IDs start at 1, so a row's index is its ID minus one: kNewSave[9]
// is row 10, "itemInfo". Tests compare against these texts exactly, including the absence of
// spaces in the JSON.
const std::vector<Row> kNewSave = {
    {1, "name", ""},
    {2, "level", "1"},
    {3, "exp", "0"},
    {4, "coin", "0"},
    {5, "role", "1"},
    {6, "bigLevel", "1"},
    {7, "smallLevel", "1"},
    {8, "unlockRole", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {9, "skillInfo",
     R"({"1":0,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0,"8":0,"9":0,"10":0,"11":0,"12":0})"},
    {10, "itemInfo", R"({"1":5,"2":5,"3":5,"4":5,"5":5})"},
    {11, "maxRecord", "0"},
    {12, "taskInfo", ""},
    {13, "tuturial", "0"},
    {14, "userlevellock", "1"},
};

// Names of the rows that differ from a new save's.
std::vector<std::string> changedRows(const SaveFolder& folder) {
    std::vector<std::string> changed;
    const auto rows = folder.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row past the fourteenth counts as changed too. Names come out in table order, not in
        // the order they were written, so expected lists must follow the IDs: "level" (2) comes
        // before "exp" (3).
        if (i >= kNewSave.size() || !(rows[i] == kNewSave[i])) changed.push_back(rows[i].name);
    }
    return changed;
}

TEST(SqlTool, FirstStartCreatesTheFourteenDefaultRowsInOrder) {
    SaveFolder folder;
    // The table must be absent first, otherwise the check after init would pass without init
    // having created anything.
    EXPECT_FALSE(SqlTool::getInstance()->checkTableIsExist());
    SqlTool::getInstance()->init();
    EXPECT_TRUE(SqlTool::getInstance()->checkTableIsExist());
    EXPECT_EQ(folder.rows(), kNewSave);
}

TEST(SqlTool, NewSaveLoadsAsANewPlayer) {
    SaveFolder folder;
    // Coins and a task in progress are put in memory first, so the zero coins and empty task list
    // below show that loading a new save overwrites old state instead of leaving it.
    ItemManager::getInstance()->setCoin(777);
    TaskManager::getInstance()->initTaskInfo();
    TaskManager::getInstance()->addANewTask(TaskManager::getInstance()->getTotalTask()[6]);
    SaveFolder::startGame();

    const UserData* profile = UserData::getInstance();
    const ItemManager* items = ItemManager::getInstance();
    EXPECT_EQ(profile->getUserLevel(), 1);
    EXPECT_EQ(profile->getUserExp(), 0);
    EXPECT_EQ(items->getCoin(), 0);
    EXPECT_EQ((std::vector<int>{items->getEyeItem(), items->getTimeItem(), items->getCleanItem(),
                                items->getBombItem(), items->getReviveItem()}),
              (std::vector<int>{5, 5, 5, 5, 5}));
    EXPECT_EQ(profile->getCurrentRole(), 1);
    EXPECT_EQ(profile->getBigLevel(), 1);
    EXPECT_EQ(profile->getSmallLevel(), 1);
    // The saved text of fifteen comma-separated zeros becomes fifteen ints, one for each entry.
    EXPECT_EQ(SkillManager::getInstance()->getUnlockPlayerArray(), std::vector<int>(15, 0));
    ASSERT_EQ(SkillManager::getInstance()->getAllSkills().size(), 12u);
    for (const auto& skill : SkillManager::getInstance()->getAllSkills()) {
        EXPECT_EQ(skill->getSkillLevel(), 0);
    }
    EXPECT_TRUE(TaskManager::getInstance()->getProTask().empty());
    EXPECT_EQ(profile->getTuturialStep(), 0);
    EXPECT_EQ(profile->getUserLevelLock(), 1);
    EXPECT_EQ(profile->getItemInfo(), kNewSave[9].value);
    EXPECT_EQ(profile->getSkillInfo(), kNewSave[8].value);
}

// Covers quotes, LIKE wildcards, a backslash, characters that mark SQL parameters, non-ASCII text
// and the empty name.
TEST(SqlTool, UserNamesAreStoredAndReadBackUnchanged) {
    const std::string names[] = {
        "O'Brien",    "say \"hi\"", "100% 50%_", "'); DROP TABLE MyTable_1; --",
        "小明的名字", "a\\b?c:d",   "",
    };
    for (const std::string& name : names) {
        SaveFolder folder;
        SaveFolder::startGame();
        UserData::getInstance()->setUserName(name);
        // Step 1 is the step that also stores the name and role held by UserData, so this call is
        // what puts the name in the file.
        SqlTool::getInstance()->updateTuturialStep(1);
        // Replaces the name in memory, so the comparison below can succeed only if the load brings
        // the stored one back.
        UserData::getInstance()->setUserName("other");
        SqlTool::getInstance()->getLoginData();
        EXPECT_EQ(UserData::getInstance()->getUserName(), name);
        // The name that contains a DROP TABLE statement must end up as plain data, with all
        // fourteen rows still present.
        EXPECT_EQ(folder.rows().size(), 14u) << name;
    }
}

// A case passes only if the changed rows are exactly the listed ones, so a save that touches an
// extra row fails just like one that misses a row. Since the comparison is with a new save, each
// case has to store values that differ from the defaults, or its row would not show up as changed.
TEST(SqlTool, EachSaveOperationWritesOnlyItsRows) {
    struct Case {
        const char* what;
        std::function<void()> save;
        std::vector<std::string> rows;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"exp and level",
         [] { SqlTool::getInstance()->saveUserExpAndLevel(340, 7); },
         {"level", "exp"},
         {"7", "340"}},
        {"level info",
         [] { SqlTool::getInstance()->saveLevelInfo(3, 12); },
         {"bigLevel", "smallLevel"},
         {"3", "12"}},
        {"coin", [] { SqlTool::getInstance()->saveCoin(-5); }, {"coin"}, {"-5"}},
        {"role", [] { SqlTool::getInstance()->saveCurrentRole(9); }, {"role"}, {"9"}},
        {"unlock",
         [] { SqlTool::getInstance()->saveUnlockRole("1,0,1"); },
         {"unlockRole"},
         {"1,0,1"}},
        {"record",
         [] { SqlTool::getInstance()->saveMaxRecord(2147483647); },
         {"maxRecord"},
         {"2147483647"}},
        {"lock", [] { SqlTool::getInstance()->saveUserLevelLock(8); }, {"userlevellock"}, {"8"}},
        {"tutorial 2", [] { SqlTool::getInstance()->updateTuturialStep(2); }, {"tuturial"}, {"2"}},
        {"tutorial 1",
         [] {
             // Step 1 writes three rows where step 2 in the case above writes one. Name and role
             // are taken from UserData at the time of the call, so they have to be set before it.
             UserData::getInstance()->setUserName("Ann");
             UserData::getInstance()->setCurrentRole(4);
             SqlTool::getInstance()->updateTuturialStep(1);
         },
         {"name", "role", "tuturial"},
         {"Ann", "4", "1"}},
        {"items",
         [] {
             // Saving items takes no arguments: all five counts are read from ItemManager and
             // written as one JSON object with keys "1" to "5". The 0 for the last item shows that
             // a zero count is written and not left out.
             ItemManager::getInstance()->setEyeItem(1);
             ItemManager::getInstance()->setTimeItem(2);
             ItemManager::getInstance()->setCleanItem(3);
             ItemManager::getInstance()->setBombItem(4);
             ItemManager::getInstance()->setReviveItem(0);
             SqlTool::getInstance()->updateItemInfo();
         },
         {"itemInfo"},
         {R"({"1":1,"2":2,"3":3,"4":4,"5":0})"}},
        {"skills",
         [] {
             // Changes skills 2 and 12 only, yet the whole object is rewritten, with the other ten
             // skills kept at 0.
             SkillManager::getInstance()->getSkillById(2)->setSkillLevel(6);
             SkillManager::getInstance()->getSkillById(12)->setSkillLevel(3);
             SqlTool::getInstance()->updateSkillInfo();
         },
         {"skillInfo"},
         {R"({"1":0,"2":6,"3":0,"4":0,"5":0,"6":0,"7":0,"8":0,"9":0,"10":0,"11":0,"12":3})"}},
    };
    for (const Case& c : cases) {
        SaveFolder folder;
        // Starting the game anew for each case also reloads the managers, so the skill levels or
        // name set by one case do not leak into the rows of the next.
        SaveFolder::startGame();
        c.save();
        EXPECT_EQ(changedRows(folder), c.rows) << c.what;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(folder.value(c.rows[i]), c.values[i]) << c.what;
        }
    }
}

TEST(SqlTool, SavedValuesComeBackWithTheNextLoad) {
    SaveFolder folder;
    SaveFolder::startGame();
    SqlTool* sql = SqlTool::getInstance();
    sql->saveUserExpAndLevel(55, 4);
    sql->saveLevelInfo(2, 6);
    sql->saveCoin(1234);
    sql->saveMaxRecord(99);
    sql->saveUserLevelLock(3);
    sql->saveUnlockRole("1,1");
    sql->updateTuturialStep(3);
    // The second start finds the save already there and loads it. The tutorial step was the last
    // write, and the earlier rows must have survived it.
    SaveFolder::startGame();
    const UserData* profile = UserData::getInstance();
    EXPECT_EQ(profile->getUserExp(), 55);
    EXPECT_EQ(profile->getUserLevel(), 4);
    EXPECT_EQ(profile->getBigLevel(), 2);
    EXPECT_EQ(profile->getSmallLevel(), 6);
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 1234);
    EXPECT_EQ(profile->getMaxRecord(), 99);
    EXPECT_EQ(profile->getUserLevelLock(), 3);
    EXPECT_EQ(profile->getUnlockRole(), "1,1");
    // The text "1,1" is split into a list as well as kept as it is; index 1 is the second entry.
    EXPECT_EQ(SkillManager::getInstance()->getUnlockPlayerArray()[1], 1);
    EXPECT_EQ(profile->getTuturialStep(), 3);
}

// The row's absence is what means "not shared yet": isFirstShare answers true until
// changeShareState inserts it. The row is therefore not among the defaults and gets the next free
// ID, 15.
TEST(SqlTool, TheFirstShareAddsAFifteenthRowThatTheLoadSkips) {
    SaveFolder folder;
    SaveFolder::startGame();
    SqlTool* sql = SqlTool::getInstance();
    EXPECT_TRUE(sql->isFirstShare());
    sql->changeShareState();
    EXPECT_FALSE(sql->isFirstShare());
    const auto rows = folder.rows();
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows.back(), (Row{15, "isFirstShare", "1"}));
    // Loading must still work with the extra row present: the empty name in the file replaces
    // "kept".
    UserData::getInstance()->setUserName("kept");
    sql->getLoginData();
    EXPECT_EQ(UserData::getInstance()->getUserName(), "");
}

TEST(SqlTool, AMissingRowIsNotLoadedAndItsHolderKeepsItsValue) {
    SaveFolder folder;
    SaveFolder::startGame();
    // Uses a connection of its own to remove the row, since the game's interface is not needed to
    // create this state.
    sqlite3* db = nullptr;
    sqlite3_open(folder.database().c_str(), &db);
    sqlite3_exec(db, "DELETE FROM MyTable_1 WHERE name = 'coin'", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // With no coin row to read, the load must leave this 42 alone instead of resetting it to 0 or
    // to the default.
    ItemManager::getInstance()->setCoin(42);
    SqlTool::getInstance()->getLoginData();
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 42);
}

// Coins and experience are held to 0 through 2147483647 and the role to 1 through 15. The table
// has values on a limit and values beyond it: role 16 is read as 15 and logged, while role 15 is
// read as 15 and not logged. Saving does not apply these limits, so the row can hold a value such
// as -5.
TEST(SqlTool, CoinsExperienceAndRoleOutOfRangeAreBroughtIntoRangeWhenReadAndLogged) {
    struct Case {
        const char* row;
        const char* stored;
        int read;
        bool logged;
    };
    // Fetches the loaded value from the manager that owns it. Any row name other than "coin" and
    // "exp" is answered with the role, so a new kind of row in the table needs its own branch
    // here.
    const auto held = [](const std::string& row) {
        if (row == "coin") return ItemManager::getInstance()->getCoin();
        if (row == "exp") return UserData::getInstance()->getUserExp();
        return UserData::getInstance()->getCurrentRole();
    };
    for (const Case& c : std::vector<Case>{{"coin", "-5", 0, true},
                                           {"coin", "99999999999", 2147483647, true},
                                           {"coin", "2147483647", 2147483647, false},
                                           {"coin", "0", 0, false},
                                           {"exp", "-1", 0, true},
                                           {"exp", "3000000000", 2147483647, true},
                                           {"role", "0", 1, true},
                                           {"role", "-2147483648", 1, true},
                                           {"role", "16", 15, true},
                                           {"role", "15", 15, false}}) {
        SaveFolder folder;
        SaveFolder::startGame();
        sqlite3* db = nullptr;
        sqlite3_open(folder.database().c_str(), &db);
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(db, "UPDATE MyTable_1 SET value = ?1 WHERE name = ?2", -1, &update,
                           nullptr);
        // Bound as text, so a number too large for an int, such as 99999999999, reaches the loader
        // digit for digit.
        sqlite3_bind_text(update, 1, c.stored, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(update, 2, c.row, -1, SQLITE_TRANSIENT);
        sqlite3_step(update);
        sqlite3_finalize(update);
        sqlite3_close(db);
        // Cleared after the start, so only the load under test can produce the out-of-range line.
        engine::Log::clear();
        SqlTool::getInstance()->getLoginData();
        EXPECT_EQ(held(c.row), c.read) << c.row << " " << c.stored;
        // The log line carries both the stored text and the value used instead, for example
        // "save.db: coin -5 is out of range, read as 0".
        const std::string line = std::string("save.db: ") + c.row + " " + c.stored +
                                 " is out of range, read as " + std::to_string(c.read);
        EXPECT_EQ(engine::Log::contains(line), c.logged) << line;
        EXPECT_EQ(folder.value(c.row), c.stored) << "reading changes nothing in the file";
    }
    // The loop ends with role 15 in memory. Loading one more new save puts the singletons back to
    // the default values before the next test uses them.
    SaveFolder fresh;
    SaveFolder::startGame();
}

TEST(SqlTool, AFailedOpenIsLoggedAndChangesNothingInMemory) {
    SaveFolder folder;
    // A folder whose path is taken by a file cannot hold the save.
    const std::string blocked = folder.path() + "blocked/";
    // With a plain file named "blocked" in place, the path "blocked/" can be neither opened as a
    // folder nor created, so opening the database inside it fails.
    std::ofstream(folder.path() + "blocked") << "x";
    engine::FileUtils::getInstance().setWritablePath(blocked);
    engine::Log::clear();
    // A marker no default would produce: if the failed load reset or overwrote the profile, the 9
    // would be gone.
    UserData::getInstance()->setUserLevel(9);
    SqlTool::getInstance()->getLoginData();
    SqlTool::getInstance()->saveCoin(1);
    EXPECT_TRUE(engine::Log::contains("打开数据库失败，错误码:14 ，错误原因:"));
    EXPECT_EQ(UserData::getInstance()->getUserLevel(), 9);
    // Without a database both questions still get an answer: there is no table, and nothing has
    // been shared.
    EXPECT_FALSE(SqlTool::getInstance()->checkTableIsExist());
    EXPECT_TRUE(SqlTool::getInstance()->isFirstShare());
}

// Lines of the log that record a completed save.
std::vector<std::string> savedLines() {
    // Matches the prefix only at the start of a line, so "save.db: save failed" lines and lines
    // that merely quote the text are not counted.
    std::vector<std::string> saved;
    for (const std::string& line : engine::Log::lines()) {
        if (line.rfind("save.db: saved ", 0) == 0) saved.push_back(line);
    }
    return saved;
}

TEST(SqlTool, EveryCompletedSaveLogsItsRowsAndAFailedOneNothing) {
    SaveFolder folder;
    engine::Log::clear();
    SqlTool::getInstance()->init();
    SqlTool::getInstance()->saveLevelInfo(2, 3);
    UserData::getInstance()->setUserName("Lee \"小明\"");
    SqlTool::getInstance()->updateTuturialStep(1);
    const std::vector<std::string> saved = savedLines();
    // Three saves give three lines: the fourteen default rows from init share one, and setting the
    // user name adds none.
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_NE(saved[0].find(R"("name":"","level":"1")"), std::string::npos);
    EXPECT_EQ(saved[1], R"(save.db: saved {"bigLevel":"2","smallLevel":"3"})");
    // Rows are listed in the order they were written, with the step first, and not in ID order.
    // Values are escaped as JSON, so the quotes in the name appear with a backslash.
    EXPECT_EQ(saved[2], R"(save.db: saved {"tuturial":"1","name":"Lee \"小明\"","role":"1"})");

    std::ofstream(folder.path() + "blocked") << "x";
    engine::FileUtils::getInstance().setWritablePath(folder.path() + "blocked/");
    SqlTool::getInstance()->saveCoin(1);
    // The count stays at three because a save that could not open its database must not be logged
    // as completed.
    EXPECT_EQ(savedLines().size(), 3u);
}

// A SaveGroup collects the saves made during its lifetime and commits them when it goes out of
// scope. Groups can nest, and only the end of the outermost one commits.
TEST(SqlTool, TheSavesOfAGroupAreOneCommitAndOneLogLine) {
    SaveFolder folder;
    SaveFolder::startGame();
    SqlTool* sql = SqlTool::getInstance();
    engine::Log::clear();
    {
        const SqlTool::SaveGroup group;
        sql->saveCoin(70);
        sql->saveUnlockRole("1,0");
        {
            const SqlTool::SaveGroup inner;
            sql->changeShareState();
            // Writes the coin row a second time inside the inner group, so the last value, 20,
            // must win over 70.
            sql->saveCoin(20);
        }
        // SqlTool sees the uncommitted row, while the folder's own read on the next line still
        // finds the old coin value.
        EXPECT_FALSE(sql->isFirstShare()) << "the group reads what it wrote";
        EXPECT_EQ(folder.value("coin"), "0") << "nothing is committed before the outer group ends";
        EXPECT_TRUE(savedLines().empty());
    }
    EXPECT_EQ(folder.value("coin"), "20");
    EXPECT_EQ(folder.value("unlockRole"), "1,0");
    EXPECT_EQ(folder.rows().size(), 15u);
    // The coin row is listed once, at the position of its first write but with its final value.
    EXPECT_EQ(savedLines(),
              std::vector<std::string>{
                  R"(save.db: saved {"coin":"20","unlockRole":"1,0","isFirstShare":"1"})"});
}

// The refused row sits between two that would succeed, so the test covers both a write made before
// the failure and one made after it. Neither may reach the file, and no completed save may be
// logged.
TEST(SqlTool, AGroupWithAStatementThatFailedKeepsNoneOfItsRows) {
    SaveFolder folder;
    SaveFolder::startGame();
    const auto before = folder.rows();
    harness::refuseWritesOfRow(folder.database(), "unlockRole");
    engine::Log::clear();
    {
        const SqlTool::SaveGroup group;
        SqlTool::getInstance()->saveCoin(70);
        SqlTool::getInstance()->saveUnlockRole("1,0");
        // This call comes after the failure but still inside the group. It must not be committed
        // on its own.
        SqlTool::getInstance()->saveMaxRecord(9);
    }
    EXPECT_EQ(folder.rows(), before);
    EXPECT_TRUE(savedLines().empty());
    // Lifts the refusal and repeats a save from the failed group, which shows that the failure
    // ends with its group and does not block later saves.
    harness::allowWritesOfEveryRow(folder.database());
    SqlTool::getInstance()->saveMaxRecord(9);
    EXPECT_EQ(folder.value("maxRecord"), "9") << "the next save is written";
}

TEST(SqlTool, FailedCreationAndInsertsAreLoggedAndTheOtherInsertsStillRun) {
    SaveFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open(folder.database().c_str(), &db);
    // Prepares a table with the columns the inserts need, so creating it again fails but inserting
    // works. The trigger rejects two names only; RAISE(ABORT) undoes just the rejected statement,
    // which lets the inserts around it stand.
    sqlite3_exec(db,
                 "CREATE TABLE MyTable_1 (ID integer primary key autoincrement, name, value);"
                 "CREATE TRIGGER refuse BEFORE INSERT ON MyTable_1 WHEN NEW.name IN "
                 "('level', 'isFirstShare') BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    engine::Log::clear();
    SqlTool::getInstance()->init();
    // The row for the first share is refused too, so isFirstShare must still be true at the end.
    SqlTool::getInstance()->changeShareState();
    EXPECT_TRUE(
        engine::Log::contains("创建表失败，错误码:1 ，错误原因:table MyTable_1 already exists"));
    EXPECT_TRUE(engine::Log::contains("插入记录失败，错误码:19 ，错误原因:refused"));
    std::vector<std::string> names;
    for (const Row& row : folder.rows()) names.push_back(row.name);
    // Thirteen names remain: the default order with "level" missing. The insert right after it,
    // "exp", shows that init carried on past the refusal.
    EXPECT_EQ(names,
              (std::vector<std::string>{"name", "exp", "coin", "role", "bigLevel", "smallLevel",
                                        "unlockRole", "skillInfo", "itemInfo", "maxRecord",
                                        "taskInfo", "tuturial", "userlevellock"}));
    EXPECT_TRUE(SqlTool::getInstance()->isFirstShare());
}

}  // namespace
