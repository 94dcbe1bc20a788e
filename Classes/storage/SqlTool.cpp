#include "storage/SqlTool.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/services/FileUtils.h"
#include "player/CountRange.h"
#include "player/ItemManager.h"
#include "player/SkillManager.h"
#include "player/TaskManager.h"
#include "player/UserData.h"
#include "storage/DamagedSave.h"
#include "storage/JsonText.h"
#include "storage/SaveFailureNotice.h"
#include "storage/SaveFileSystem.h"
#include "storage/SaveForms.h"
#include "storage/SaveLock.h"
#include "storage/SqliteConnection.h"

namespace {

constexpr const char* kDatabaseName = "save.db";
constexpr const char* kTableName = "MyTable_1";
constexpr const char* kShareRowName = "isFirstShare";
// The rows the start-up load reads; the share row comes after them.
constexpr int kFirstLoadedId = 0;
constexpr int kLastLoadedId = 14;

// Each commit syncs the write-ahead log, so a crash or a power cut never loses a committed save.
// The log is kept when a connection closes (a checkpoint on every close would cost four more
// syncs per save) and folded into the database once it holds about 16 saves: every open reads
// the whole log back, so it must stay short.
constexpr const char* kSaveSettings =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA wal_autocheckpoint=0;";
constexpr std::uintmax_t kLogFoldBytes = 64 * 1024;
// Another connection's write (a reader's checkpoint, a tool looking at the file) takes a few
// milliseconds; a save waits this long for it before it gives up.
constexpr int kBusyMilliseconds = 1000;

using Rows = std::vector<std::pair<const char*, std::string>>;

// The 14 rows of a new save, in the order of their IDs.
Rows defaultRows() {
    return {
        {"name", ""},
        {"level", "1"},
        {"exp", "0"},
        {"coin", "0"},
        {"role", "1"},
        {"bigLevel", "1"},
        {"smallLevel", "1"},
        {"unlockRole", unlockRoleText(std::vector<int>(kCharacterCount, 0))},
        {"skillInfo", skillInfoJson(std::vector<int>(kSkillCount, 0)).dump()},
        {"itemInfo", R"({"1":5,"2":5,"3":5,"4":5,"5":5})"},
        {"maxRecord", "0"},
        {"taskInfo", ""},
        {"tuturial", "0"},
        {"userlevellock", "1"},
    };
}

// Inserts one row; a failure is logged and the caller goes on with the next. Whether it ran.
bool insertRow(const SqliteConnection& db, const char* name, const std::string& value) {
    auto insert = db.prepare("INSERT INTO MyTable_1 (name, value) VALUES (?1, ?2)");
    if (insert.bind(1, std::string(name)).bind(2, value).step() == SQLITE_DONE) return true;
    engine::Log::write("插入记录失败，错误码:%d ，错误原因:%s\n", db.errorCode(),
                       db.errorMessage().c_str());
    return false;
}

// Puts a default row that is missing back with its default value, under the ID it was created
// with when that is free (the load reads IDs 1 to 14 only). Whether it was inserted.
bool restoreDefaultRow(const SqliteConnection& db, const char* name) {
    const Rows defaults = defaultRows();
    const auto row = std::find_if(defaults.begin(), defaults.end(), [name](const auto& row) {
        return std::strcmp(row.first, name) == 0;
    });
    if (row == defaults.end()) return false;
    auto insert = db.prepare(
        "INSERT INTO MyTable_1 (ID, name, value) VALUES "
        "((SELECT ?1 WHERE NOT EXISTS (SELECT 1 FROM MyTable_1 WHERE ID = ?1)), ?2, ?3)");
    const int id = static_cast<int>(row - defaults.begin()) + 1;
    if (insert.bind(1, id).bind(2, std::string(name)).bind(3, row->second).step() != SQLITE_DONE)
        return false;
    engine::Log::write("save.db: row \"%s\" was missing; inserted it with its default \"%s\"", name,
                       row->second.c_str());
    return true;
}

// Sets the value of the row called `name`. How many rows it changed; -1 when it failed.
int setRowValue(const SqliteConnection& db, const char* name, const std::string& value) {
    auto update = db.prepare("UPDATE MyTable_1 SET value = ?1 WHERE name = ?2");
    return update.bind(1, value).bind(2, std::string(name)).step() == SQLITE_DONE ? db.changes()
                                                                                  : -1;
}

// Sets the value of the row called `name`, putting the row back first when it is missing.
// Whether the row was written; on failure the connection holds SQLite's reason (each statement
// is finalised before the next one runs, so none clears it).
bool updateRow(const SqliteConnection& db, const char* name, const std::string& value) {
    const int changed = setRowValue(db, name, value);
    if (changed != 0) return changed > 0;
    return restoreDefaultRow(db, name) && setRowValue(db, name, value) > 0;
}

// The rows of a save as one JSON object, for the log.
std::string rowsText(const Rows& rows) {
    nlohmann::ordered_json saved = nlohmann::ordered_json::object();
    for (const auto& [name, value] : rows) saved[name] = value;
    return saved.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// One log line per committed save, written once the commit has returned, so that a run killed
// at any moment tells which saves it completed.
void logSaved(const Rows& rows) {
    engine::Log::write("save.db: saved %s", rowsText(rows).c_str());
    SaveFailureNotice::saveSucceeded();
}

// One log line per failed save with SQLite's reason; the player is told that progress is lost.
void logFailed(const Rows& rows, const std::string& reason) {
    engine::Log::write("save.db: save failed %s: %s", rowsText(rows).c_str(), reason.c_str());
    SaveFailureNotice::saveFailed(SqlTool::getInstance()->getDatabasePath());
}

// Ends a failed transaction: the reason is taken before the rollback clears it.
void rollBack(SqliteConnection& db, const Rows& rows) {
    const std::string reason = db.errorMessage();
    db.exec("ROLLBACK");
    logFailed(rows, reason);
}

constexpr const char* kCountShareRows = "SELECT count(*) FROM MyTable_1 WHERE name = ?1";

// The first column of a one-row query on `name`, or empty when it cannot be read.
std::string countOfRows(const SqliteConnection& db, const char* sql, const char* name) {
    auto query = db.prepare(sql);
    query.bind(1, std::string(name));
    return query.step() == SQLITE_ROW ? query.columnText(0) : std::string();
}

}  // namespace

struct SqlTool::OpenGroup {
    explicit OpenGroup(SqliteConnection connection) : db(std::move(connection)) {}

    // Marks the group failed with the connection's reason: nothing more is written and the
    // whole group is rolled back, so that nothing of it is kept in part.
    void fail() {
        if (failure.empty())
            failure = db.isOpen() ? db.errorMessage() : "the save cannot be opened";
    }

    SqliteConnection db;
    // Why the group failed (its transaction did not begin, or a statement in it failed);
    // empty while every statement has run.
    std::string failure;
    // The rows the group's saves asked for, in order, for the log line of its end.
    Rows rows;
};

SqlTool::SaveGroup::SaveGroup() {
    SqlTool::getInstance()->beginGroup();
}

SqlTool::SaveGroup::~SaveGroup() {
    SqlTool::getInstance()->endGroup();
}

SqlTool::SqlTool() = default;
SqlTool::~SqlTool() = default;

SqlTool* SqlTool::getInstance() {
    static SqlTool* instance = new SqlTool();
    return instance;
}

void SqlTool::beginGroup() {
    if (groupDepth_++ > 0) return;
    group_ = std::make_unique<OpenGroup>(openSave());
    if (group_->db.exec("BEGIN IMMEDIATE") != SQLITE_OK) group_->fail();
}

void SqlTool::endGroup() {
    if (--groupDepth_ > 0) return;
    const std::unique_ptr<OpenGroup> group = std::move(group_);
    if (group->rows.empty()) return;
    if (!group->failure.empty()) {
        group->db.exec("ROLLBACK");
        logFailed(group->rows, group->failure);
    } else if (group->db.exec("COMMIT") != SQLITE_OK) {
        rollBack(group->db, group->rows);
    } else {
        logSaved(group->rows);
    }
}

std::string SqlTool::getDatabasePath() const {
    return engine::FileUtils::getInstance().getWritablePath() + kDatabaseName;
}

SqliteConnection SqlTool::openSave() const {
    const std::string path = getDatabasePath();
    SqliteConnection db(path, saveFileSystemName());
    if (!db.isOpen()) return db;
    db.setBusyTimeout(kBusyMilliseconds);
    db.keepLogOnClose();
    std::error_code error;
    const auto logSize = std::filesystem::file_size(path + "-wal", error);
    if (db.exec(kSaveSettings) == SQLITE_CANTOPEN && (error || logSize == 0)) {
        // The folder cannot be written and SQLite cannot make the journal files it reads a save
        // with; with no log to replay, the file alone is the whole save.
        return SqliteConnection::openUnchanging(path);
    }
    if (!error && logSize > kLogFoldBytes) db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return db;
}

bool SqlTool::claimSave() {
    return SaveLock::claim(getDatabasePath());
}

bool SqlTool::checkTableIsExist() {
    setDamagedSaveAside(getDatabasePath());
    const SqliteConnection db = openSave();
    if (!db.isOpen()) return false;
    if (db.isReadOnly()) {
        engine::Log::write(
            "save.db: %s cannot be written; it is read as it is and progress will "
            "not be kept",
            getDatabasePath().c_str());
        SaveFailureNotice::saveFailed(getDatabasePath());
    }
    return isExisted(countOfRows(
        db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1", kTableName));
}

bool SqlTool::isExisted(const std::string& count) {
    return decimalFromText(count) != 0;
}

void SqlTool::init() {
    SqliteConnection db = openSave();
    const Rows rows = defaultRows();
    // One transaction, so that a crash during the first start leaves no half-made save.
    if (db.exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        logFailed(rows, db.errorMessage());
        return;
    }
    const int created = db.exec(
        "CREATE TABLE MyTable_1 (ID integer primary key autoincrement, name nvarchar(32), "
        "value nvarchar(64))");
    if (created != SQLITE_OK) {
        engine::Log::write("创建表失败，错误码:%d ，错误原因:%s\n", created,
                           db.errorMessage().c_str());
    }
    Rows inserted;
    for (const auto& row : rows) {
        if (insertRow(db, row.first, row.second)) inserted.push_back(row);
    }
    if (db.exec("COMMIT") != SQLITE_OK) {
        rollBack(db, rows);
        return;
    }
    if (!inserted.empty()) logSaved(inserted);
    if (inserted.size() != rows.size()) SaveFailureNotice::saveFailed(getDatabasePath());
}

void SqlTool::getLoginData() {
    const SqliteConnection db = openSave();
    auto rows =
        db.prepare("SELECT ID, name, value FROM MyTable_1 WHERE ID >= ?1 AND ID <= ?2 ORDER BY ID");
    rows.bind(1, kFirstLoadedId).bind(2, kLastLoadedId);
    while (rows.step() == SQLITE_ROW) getLoginCallback(rows.columnText(1), rows.columnText(2));
}

void SqlTool::getLoginCallback(const std::string& name, const std::string& value) {
    UserData* profile = UserData::getInstance();
    const int number = decimalFromText(value);
    if (name == "name") {
        profile->setUserName(value);
    } else if (name == "level") {
        profile->setUserLevel(number);
    } else if (name == "exp") {
        profile->setUserExp(readInRange("save.db: exp", wideDecimalFromText(value), 0, kMaxCount));
    } else if (name == "coin") {
        ItemManager::getInstance()->setCoin(
            readInRange("save.db: coin", wideDecimalFromText(value), 0, kMaxCount));
    } else if (name == "role") {
        profile->setCurrentRole(
            readInRange("save.db: role", wideDecimalFromText(value), 1, kCharacterCount));
    } else if (name == "bigLevel") {
        profile->setBigLevel(number);
    } else if (name == "smallLevel") {
        profile->setSmallLevel(number);
    } else if (name == "unlockRole") {
        profile->setUnlockRole(value);
        SkillManager::getInstance()->initUnlockPlayerArray(value);
    } else if (name == "skillInfo") {
        profile->setSkillInfo(value);
        SkillManager::getInstance()->initSkillInfo(value);
    } else if (name == "itemInfo") {
        profile->setItemInfo(value);
        ItemManager::getInstance()->initItemInfo(value);
    } else if (name == "maxRecord") {
        profile->setMaxRecord(number);
    } else if (name == "taskInfo") {
        TaskManager::getInstance()->parseProcessTask(value);
    } else if (name == "tuturial") {
        profile->setTuturialStep(number);
    } else if (name == "userlevellock") {
        profile->setUserLevelLock(number);
    }
}

void SqlTool::updateRows(const std::vector<std::pair<const char*, std::string>>& rows) {
    const SaveGroup group;
    for (const auto& row : rows) {
        group_->rows.push_back(row);
        if (group_->failure.empty() && !updateRow(group_->db, row.first, row.second))
            group_->fail();
    }
}

void SqlTool::saveUserExpAndLevel(int exp, int level) {
    updateRows({{"exp", std::to_string(exp)}, {"level", std::to_string(level)}});
}

void SqlTool::saveLevelInfo(int bigLevel, int smallLevel) {
    updateRows(
        {{"bigLevel", std::to_string(bigLevel)}, {"smallLevel", std::to_string(smallLevel)}});
}

void SqlTool::saveCoin(int coin) {
    updateRows({{"coin", std::to_string(coin)}});
}

void SqlTool::saveCurrentRole(int role) {
    updateRows({{"role", std::to_string(role)}});
}

void SqlTool::saveUnlockRole(const std::string& text) {
    updateRows({{"unlockRole", text}});
}

void SqlTool::saveMaxRecord(int record) {
    updateRows({{"maxRecord", std::to_string(record)}});
}

void SqlTool::saveUserLevelLock(int lock) {
    updateRows({{"userlevellock", std::to_string(lock)}});
}

void SqlTool::updateTuturialStep(int step) {
    // The step and, at step 1, the name and the character are one save.
    const SaveGroup group;
    updateRows({{"tuturial", std::to_string(step)}});
    if (step != 1) return;
    updateRows({{"name", UserData::getInstance()->getUserName()}});
    saveCurrentRole(UserData::getInstance()->getCurrentRole());
}

void SqlTool::updateSkillInfo() {
    std::vector<int> levels;
    for (int id = 1; id <= kSkillCount; ++id) {
        const SkillVo* skill = SkillManager::getInstance()->getSkillById(id);
        levels.push_back(skill ? skill->getSkillLevel() : 0);
    }
    updateRows({{"skillInfo", skillInfoJson(levels).dump()}});
}

void SqlTool::updateItemInfo() {
    updateRows({{"itemInfo", itemInfoJson().dump()}});
}

void SqlTool::saveTaskInfo() {
    updateRows({{"taskInfo", taskInfoText(TaskManager::getInstance()->getProTask())}});
}

bool SqlTool::isFirstShare() {
    // In a save group, the group's connection also sees what the group has written so far.
    if (group_) return getShareState(countOfRows(group_->db, kCountShareRows, kShareRowName));
    const SqliteConnection db = openSave();
    return getShareState(countOfRows(db, kCountShareRows, kShareRowName));
}

bool SqlTool::getShareState(const std::string& count) {
    return count.empty() || decimalFromText(count) == 0;
}

void SqlTool::changeShareState() {
    const SaveGroup group;
    group_->rows.emplace_back(kShareRowName, "1");
    if (group_->failure.empty() && !insertRow(group_->db, kShareRowName, "1")) group_->fail();
}
