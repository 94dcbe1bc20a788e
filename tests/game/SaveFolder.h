#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/FileUtils.h"
#include "storage/SqlTool.h"

// A fresh writable folder for one test, removed afterwards, with direct reads of the save
// database that do not go through the code under test.
class SaveFolder {
public:
    SaveFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lumivane-save-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern + "/" : std::string();
        engine::FileUtils::getInstance().setWritablePath(path_);
    }
    ~SaveFolder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    // The folder, ending with '/'.
    const std::string& path() const { return path_; }
    // The save database's path.
    std::string database() const { return path_ + "save.db"; }

    // Every row of the table in ID order as (ID, name, value).
    struct Row {
        int id;
        std::string name;
        std::string value;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows() const {
        std::vector<Row> result;
        sqlite3* db = nullptr;
        sqlite3_open_v2(database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT ID, name, value FROM MyTable_1 ORDER BY ID", -1, &query,
                           nullptr);
        while (sqlite3_step(query) == SQLITE_ROW) {
            result.push_back({sqlite3_column_int(query, 0), text(query, 1), text(query, 2)});
        }
        sqlite3_finalize(query);
        sqlite3_close(db);
        return result;
    }
    // The value of the row called `name` (empty when there is none).
    std::string value(const std::string& name) const {
        for (const Row& row : rows()) {
            if (row.name == name) return row.value;
        }
        return {};
    }
    // Creates the save as the start screen does and loads it.
    static void startGame() {
        SqlTool* sql = SqlTool::getInstance();
        if (!sql->checkTableIsExist()) sql->init();
        sql->getLoginData();
    }

private:
    static std::string text(sqlite3_stmt* query, int column) {
        const auto* bytes = sqlite3_column_text(query, column);
        return bytes ? std::string(reinterpret_cast<const char*>(bytes),
                                   static_cast<std::size_t>(sqlite3_column_bytes(query, column)))
                     : std::string();
    }

    std::string path_;
};
