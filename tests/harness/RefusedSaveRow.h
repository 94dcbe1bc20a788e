#pragma once

#include <sqlite3.h>

#include <string>

namespace harness {

// Makes the save database at `path` refuse every write of the row `name`, its update and its
// insert (a trigger aborts the statement, as a full disk would), so that a test sees which
// other rows a save keeps together with it.
inline void refuseWritesOfRow(const std::string& path, const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const std::string refusal =
        " ON MyTable_1 WHEN NEW.name = '" + name + "' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    const std::string triggers = "CREATE TRIGGER refuse_update BEFORE UPDATE" + refusal +
                                 "CREATE TRIGGER refuse_insert BEFORE INSERT" + refusal;
    sqlite3_exec(db, triggers.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Lets the save write every row again.
inline void allowWritesOfEveryRow(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "DROP TRIGGER refuse_update; DROP TRIGGER refuse_insert;", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

}  // namespace harness
