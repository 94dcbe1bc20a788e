#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement; values are only ever bound, never pasted into the text.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Whether the statement compiled.
    [[nodiscard]] bool isValid() const { return statement_ != nullptr; }
    // Binds a text to the 1-based parameter `index`.
    SqliteStatement& bind(int index, const std::string& text);
    // Binds an integer to the 1-based parameter `index`.
    SqliteStatement& bind(int index, int number);
    // Runs one step: SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Text of column `index` of the current row (empty for NULL).
    [[nodiscard]] std::string columnText(int index) const;

private:
    sqlite3_stmt* statement_ = nullptr;
};

// One connection to a database file, closed when it goes out of scope.
class SqliteConnection {
public:
    // Opens (and creates) the file through the named file layer (null: the system's); on
    // failure logs the open failure and is not open.
    explicit SqliteConnection(const std::string& path, const char* fileSystem = nullptr);
    // Opens the file read-only as a file that nothing changes while it is open, so that SQLite
    // needs no journal files beside it (a folder where none can be made); on failure as above.
    static SqliteConnection openUnchanging(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Whether the file is open.
    [[nodiscard]] bool isOpen() const { return db_ != nullptr; }
    // Whether the file is open for reading only (a folder or file that cannot be written).
    [[nodiscard]] bool isReadOnly() const;
    // How long a statement waits for another connection's lock before it reports it busy.
    void setBusyTimeout(int milliseconds);
    // Runs statements without parameters; returns the result code.
    int exec(const char* sql);
    // Keeps the write-ahead log when the last connection closes (no checkpoint on close).
    void keepLogOnClose();
    // Compiles a statement on this connection.
    [[nodiscard]] SqliteStatement prepare(const char* sql) const { return {db_, sql}; }
    // Rows the last finished insert, update or delete changed.
    [[nodiscard]] int changes() const;
    // The last error code and message of this connection (of its open, when that failed).
    [[nodiscard]] int errorCode() const;
    [[nodiscard]] std::string errorMessage() const;

private:
    SqliteConnection(const std::string& name, int flags, const char* fileSystem);

    sqlite3* db_ = nullptr;
    // Why the open failed, kept once the failed handle is closed.
    std::string openError_;
};
