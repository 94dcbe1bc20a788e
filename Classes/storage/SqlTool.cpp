#include "storage/SqlTool.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/services/FileUtils.h"
#include "player/ItemManager.h"
#include "player/SkillManager.h"
#include "player/TaskManager.h"
#include "player/UserData.h"
#include "storage/DamagedSave.h"
#include "storage/JsonText.h"
#include "storage/SaveFileSystem.h"
#include "storage/SaveForms.h"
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

std::vector<std::pair<const char*, std::string>> defaultRows() {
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

// Inserts one row; a failure is logged and the caller goes on with the next.
void insertRow(const SqliteConnection& db, const char* name, const std::string& value) {
    auto insert = db.prepare("INSERT INTO MyTable_1 (name, value) VALUES (?1, ?2)");
    if (insert.bind(1, std::string(name)).bind(2, value).step() != SQLITE_DONE) {
        engine::Log::write("插入记录失败，错误码:%d ，错误原因:%s\n", db.errorCode(),
                           db.errorMessage().c_str());
    }
}

// Sets the value of the row called `name`; a missing row changes nothing. Whether it ran.
bool updateRow(const SqliteConnection& db, const char* name, const std::string& value) {
    auto update = db.prepare("UPDATE MyTable_1 SET value = ?1 WHERE name = ?2");
    return update.bind(1, value).bind(2, std::string(name)).step() == SQLITE_DONE;
}

// One log line per committed save, written once the commit has returned, so that a run killed
// at any moment tells which saves it completed.
void logSaved(const std::vector<std::pair<const char*, std::string>>& rows) {
    nlohmann::ordered_json saved = nlohmann::ordered_json::object();
    for (const auto& [name, value] : rows) saved[name] = value;
    engine::Log::write(
        "save.db: saved %s",
        saved.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

// The first column of a one-row query on `name`, or empty when it cannot be read.
std::string countOfRows(const SqliteConnection& db, const char* sql, const char* name) {
    auto query = db.prepare(sql);
    query.bind(1, std::string(name));
    return query.step() == SQLITE_ROW ? query.columnText(0) : std::string();
}

}  // namespace

SqlTool* SqlTool::getInstance() {
    static SqlTool* instance = new SqlTool();
    return instance;
}

std::string SqlTool::getDatabasePath() const {
    return engine::FileUtils::getInstance().getWritablePath() + kDatabaseName;
}

SqliteConnection SqlTool::openSave() const {
    SqliteConnection db(getDatabasePath(), saveFileSystemName());
    if (!db.isOpen()) return db;
    db.keepLogOnClose();
    db.exec(kSaveSettings);
    std::error_code error;
    const auto logSize = std::filesystem::file_size(getDatabasePath() + "-wal", error);
    if (!error && logSize > kLogFoldBytes) db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return db;
}

bool SqlTool::checkTableIsExist() {
    setDamagedSaveAside(getDatabasePath());
    const SqliteConnection db = openSave();
    if (!db.isOpen()) return false;
    return isExisted(countOfRows(
        db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1", kTableName));
}

bool SqlTool::isExisted(const std::string& count) {
    return decimalFromText(count) != 0;
}

void SqlTool::init() {
    SqliteConnection db = openSave();
    if (!db.isOpen()) return;
    // One transaction, so that a crash during the first start leaves no half-made save.
    db.exec("BEGIN IMMEDIATE");
    const int created = db.exec(
        "CREATE TABLE MyTable_1 (ID integer primary key autoincrement, name nvarchar(32), "
        "value nvarchar(64))");
    if (created != SQLITE_OK) {
        engine::Log::write("创建表失败，错误码:%d ，错误原因:%s\n", created,
                           db.errorMessage().c_str());
    }
    for (const auto& [name, value] : defaultRows()) insertRow(db, name, value);
    if (db.exec("COMMIT") == SQLITE_OK) logSaved(defaultRows());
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
        profile->setUserExp(number);
    } else if (name == "coin") {
        ItemManager::getInstance()->setCoin(number);
    } else if (name == "role") {
        profile->setCurrentRole(number);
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
    SqliteConnection db = openSave();
    if (!db.isOpen()) return;
    const bool grouped = rows.size() > 1;
    if (grouped) db.exec("BEGIN IMMEDIATE");
    bool updated = true;
    for (const auto& [name, value] : rows) updated = updateRow(db, name, value) && updated;
    if (grouped && db.exec("COMMIT") != SQLITE_OK) return;
    if (updated) logSaved(rows);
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
    // The role is saved on a second connection while the first is still open; neither holds a
    // transaction, so they do not block each other.
    const SqliteConnection db = openSave();
    const std::string stepText = std::to_string(step);
    if (updateRow(db, "tuturial", stepText)) logSaved({{"tuturial", stepText}});
    if (step != 1) return;
    const std::string name = UserData::getInstance()->getUserName();
    if (updateRow(db, "name", name)) logSaved({{"name", name}});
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
    const SqliteConnection db = openSave();
    return getShareState(
        countOfRows(db, "SELECT count(*) FROM MyTable_1 WHERE name = ?1", kShareRowName));
}

bool SqlTool::getShareState(const std::string& count) {
    return count.empty() || decimalFromText(count) == 0;
}

void SqlTool::changeShareState() {
    const SqliteConnection db = openSave();
    if (db.isOpen()) insertRow(db, kShareRowName, "1");
}
