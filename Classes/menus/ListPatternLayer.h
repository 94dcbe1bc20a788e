#pragma once

#include <string>

#include "components/CustomTableView.h"
#include "engine/core/Color.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"

// The shape every scrolling list of the shop and the player info screen shares: a layer that is
// the data source and the delegate of the `CustomTableView` it holds. Its cells are scaled 0.8,
// shrink to 0.79 while a finger is on them, and keep their children anchored at the lower-left
// corner; a reused cell is updated in place through the tags of the children that depend on
// the row.
class ListPatternLayer : public engine::Layer,
                         public engine::TableViewDataSource,
                         public engine::TableViewDelegate {
public:
    // The scale of a cell at rest.
    static constexpr float kCellScale = 0.8f;
    // The scale of a cell while a finger is on it.
    static constexpr float kHighlightScale = 0.79f;

    // Shrinks the cell under the finger.
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    // Gives the cell its resting scale back.
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    // The list's table view (null before `initList`).
    [[nodiscard]] CustomTableView* getTableView() const { return table_; }

protected:
    // Initialises the layer and adds a top-down vertical table view of `viewSize` whose
    // bottom-left corner sits at `position`, with `tag`, and loads its rows.
    bool initList(engine::Size viewSize, engine::Vec2 position, int tag = engine::Node::kNoTag);

    // A new autoreleased cell of class `Cell` at the resting scale.
    template <typename Cell>
    static Cell* newCell() {
        auto* cell = new Cell();
        cell->autorelease();
        cell->setScale(kCellScale);
        return cell;
    }
    // Adds the picture `file` to `cell` with its lower-left corner at `at`.
    static engine::Sprite* addPicture(engine::Node* cell, const std::string& file, float scale,
                                      engine::Vec2 at, int tag = engine::Node::kNoTag);
    // How a label of a cell looks.
    struct TextLook {
        float fontSize;
        engine::Color3B color = engine::Color3B::white();
        // Zero for the text's own size; else the box it wraps and aligns in.
        engine::Size box = {};
        engine::TextHAlignment horizontal = engine::TextHAlignment::Left;
        engine::TextVAlignment vertical = engine::TextVAlignment::Top;
        float scale = 1;
    };
    // Adds a label of `text` in the game's font to `cell` with its lower-left corner at `at`.
    static engine::Label* addText(engine::Node* cell, const std::string& text, const TextLook& look,
                                  engine::Vec2 at, int tag);
    // Shows the picture `file` on the cell's sprite with `tag`.
    static void showPicture(const engine::Node* cell, int tag, const std::string& file);
    // Shows `text` on the cell's label with `tag`.
    static void showText(const engine::Node* cell, int tag, const std::string& text);
    // Shows or hides the cell's child with `tag`.
    static void showChild(const engine::Node* cell, int tag, bool visible);

private:
    CustomTableView* table_ = nullptr;
};
