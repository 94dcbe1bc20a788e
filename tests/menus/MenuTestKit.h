#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Menu.h"

namespace menutest {

// Every row of the save database as name -> value, read directly (not through the game).
inline std::map<std::string, std::string> saveRows(const std::filesystem::path& folder) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    const std::string path = (folder / "save.db").string();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "select name, value from MyTable_1", -1, &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            auto column = [statement](int i) {
                const unsigned char* text = sqlite3_column_text(statement, i);
                return std::string(text ? reinterpret_cast<const char*>(text) : "");
            };
            rows[column(0)] = column(1);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

// The centre of `node` on the screen.
inline engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// The menus among the children of `parent` with `zOrder`.
inline std::vector<engine::Menu*> menusAt(const engine::Node* parent, int zOrder) {
    std::vector<engine::Menu*> menus;
    for (const auto& child : parent->getChildren()) {
        auto* menu = dynamic_cast<engine::Menu*>(child.get());
        if (menu && child->getLocalZOrder() == zOrder) menus.push_back(menu);
    }
    return menus;
}

// The item of `menu` at child position `index`.
inline engine::MenuItem* itemAt(const engine::Menu* menu, std::size_t index) {
    return dynamic_cast<engine::MenuItem*>(menu->getChildren().at(index).get());
}

// Whether `sprite` draws from the picture `file` (a resource name).
inline bool shows(const engine::Sprite* sprite, const std::string& file) {
    const std::string name = sprite && sprite->getTexture() ? sprite->getTexture()->name() : "";
    return name.size() >= file.size() &&
           name.compare(name.size() - file.size(), file.size(), file) == 0;
}

}  // namespace menutest
