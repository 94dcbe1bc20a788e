#pragma once

#include "Config/Lang.h"
#include "menus/ClickHandler.h"
#include "menus/ListPatternLayer.h"

// The player info screen's skill list: the twelve skills with their level as stars and the
// cost of the next level; touching one raises it by a level when the cost is below the coins,
// saved at once, and pays the "raise a skill" task once it is complete.
class SkillListView : public ListPatternLayer {
public:
    // A new autoreleased list, or null if it cannot be built.
    static SkillListView* create();

    // Tags of the cell's children that depend on the row.
    static constexpr int kIconTag = 111;
    static constexpr int kDescriptionTag = 112;
    static constexpr int kNameTag = 113;
    static constexpr int kCostTag = 114;
    static constexpr int kStarsTag = 115;

    // Binds the operation called after a skill was raised.
    template <typename Target>
    void setClickHandler(Target* target, void (Target::*operation)()) {
        clickHandler_.set(target, operation);
    }

    engine::Size cellSize(engine::TableView* table) override;
    engine::TableViewCell* cellAtIndex(engine::TableView* table, std::size_t idx) override;
    std::size_t numberOfCells(engine::TableView* table) override;
    // Raises the touched skill if the coins allow.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    SkillListView() = default;
    bool initSkills();
    // Adds the children of a new cell.
    static void buildCell(engine::Node* cell);
    // Shows skill `id` on a cell: icon, texts, cost and stars.
    void showSkill(const engine::Node* cell, int id) const;
    // Pays the first complete "raise a skill" task in progress, if there is one; whether it did.
    bool payRaiseTask() const;

    StringTable strings_;
    ClickHandler clickHandler_;
};
