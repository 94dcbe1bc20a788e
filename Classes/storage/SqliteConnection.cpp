/*
 * Wraps SQLite's C handles so that destructors release them, on early returns too. A connection
 * opens in its constructor, and a failed open leaves a null handle that its later calls test for.
 * Statements compiled from it are bound, stepped, and read by column after SQLITE_ROW; they must
 * be destroyed before their connection.
 */
#include "storage/SqliteConnection.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
    // A null `db` or SQL that does not compile leaves `statement_` null, which `step` reports as
    // SQLITE_MISUSE.
    if (db != nullptr) sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

SqliteStatement& SqliteStatement::bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so `text` may be a temporary.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, int number) {
    sqlite3_bind_int(statement_, index, number);
    return *this;
}

int SqliteStatement::step() {
    return statement_ ? sqlite3_step(statement_) : SQLITE_MISUSE;
}

std::string SqliteStatement::columnText(int index) const {
    const auto* text = sqlite3_column_text(statement_, index);
    if (text == nullptr) return {};
    // The byte count is asked for after the text, because fetching the text may convert the value
    // and change its length.
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(statement_, index))};
}

SqliteConnection::SqliteConnection(const std::string& path, const char* fileSystem)
    : SqliteConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, fileSystem) {}

SqliteConnection SqliteConnection::openUnchanging(const std::string& path) {
    // A file name inside a URI has its '%', '?' and '#' (and anything unusual) escaped.
    std::string uri = "file:";
    for (const unsigned char c : path) {
        // "/a b?.db" becomes "/a%20b%3F.db"; an unescaped '?' would start the query part and cut
        // the name short.
        if (std::isalnum(c) || std::strchr("/._-~", c) != nullptr) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return {uri + "?mode=ro&immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr};
}

SqliteConnection::SqliteConnection(const std::string& name, int flags, const char* fileSystem) {
    const int result = sqlite3_open_v2(name.c_str(), &db_, flags, fileSystem);
    if (result != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close. SQLite usually
        // hands out a handle even when opening fails.
        openError_ = sqlite3_errmsg(db_);
        engine::Log::write("打开数据库失败，错误码:%d ，错误原因:%s\n", result, openError_.c_str());
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

// Nulling the source keeps its destructor from closing the handle a second time.
SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), openError_(std::move(other.openError_)) {}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(db_);
}

bool SqliteConnection::isReadOnly() const {
    // A read-write open of a write-protected file can succeed as read-only, so `isOpen` alone does
    // not promise that writes work.
    return db_ && sqlite3_db_readonly(db_, "main") == 1;
}

void SqliteConnection::setBusyTimeout(int milliseconds) {
    if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

void SqliteConnection::keepLogOnClose() {
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

int SqliteConnection::exec(const char* sql) {
    return db_ ? sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) : SQLITE_MISUSE;
}

int SqliteConnection::changes() const {
    return db_ ? sqlite3_changes(db_) : 0;
}

int SqliteConnection::errorCode() const {
    return db_ ? sqlite3_errcode(db_) : SQLITE_MISUSE;
}

std::string SqliteConnection::errorMessage() const {
    return db_ ? sqlite3_errmsg(db_) : openError_;
}
