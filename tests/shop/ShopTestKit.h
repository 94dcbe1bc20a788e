#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"
#include "storage/SqlTool.h"
#include "storage/SqliteConnection.h"

// A fresh save loaded as the start screen loads it, a plain screen underneath, and reads of the
// save's rows straight from the file.
class ShopScreenTest : public ::testing::Test {
public:
    void SetUp() override {
        SqlTool* save = SqlTool::getInstance();
        if (!save->checkTableIsExist()) save->init();
        save->getLoginData();
        below_ = engine::Scene::create();
        harness_.run(below_);
    }

protected:
    // Pushes `scene` over the running one and lets it enter.
    void push(engine::Scene* scene) {
        engine::Director::getInstance().pushScene(scene);
        harness_.frames(1);
    }

public:
    // The value of the save's row `name`, read from the file.
    static std::string row(const std::string& name) {
        SqliteConnection db(SqlTool::getInstance()->getDatabasePath());
        SqliteStatement query = db.prepare("SELECT value FROM MyTable_1 WHERE name = ?");
        query.bind(1, name);
        return query.step() == SQLITE_ROW ? query.columnText(0) : std::string();
    }
    // Number of rows of the save.
    static int rowCount() {
        SqliteConnection db(SqlTool::getInstance()->getDatabasePath());
        SqliteStatement query = db.prepare("SELECT COUNT(*) FROM MyTable_1");
        query.step();
        return std::stoi(query.columnText(0));
    }

protected:
    // The text of `cell`'s label with `tag` ("<none>" without one).
    static std::string textOf(const engine::Node* cell, int tag) {
        const auto* label = dynamic_cast<const engine::Label*>(cell->getChildByTag(tag));
        return label ? label->getString() : "<none>";
    }
    // Whether `cell`'s sprite with `tag` shows the picture `file`.
    static bool shows(const engine::Node* cell, int tag, const std::string& file) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(cell->getChildByTag(tag));
        return sprite && sprite->getTexture() && sprite->getTexture()->name().ends_with("/" + file);
    }
    // Whether `cell`'s child with `tag` is shown.
    static bool visible(const engine::Node* cell, int tag) {
        const engine::Node* child = cell->getChildByTag(tag);
        return child && child->isVisible();
    }

    // Scrolls `table` (top-down, rows of `rowHeight`) so that row `idx` is at the top, and
    // returns a point on that row.
    engine::Vec2 rowAtTop(engine::TableView* table, std::size_t idx, float rowHeight) {
        const float top = table->getViewSize().height;
        table->setContentOffset({0, top - table->offsetFromIndex(idx).y - rowHeight});
        harness_.frames(1);
        const engine::Vec2 corner = table->convertToWorldSpace({0, 0});
        return {corner.x + 200, corner.y + top - rowHeight / 2};
    }
    // The centre of `node` on the screen.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    harness::Harness harness_;
    engine::Scene* below_ = nullptr;
};
