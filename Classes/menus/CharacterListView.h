#pragma once

#include "menus/CharacterCellList.h"

// The shop's character list: the 15 characters with their prices; touching a locked one that
// the coins can pay for (with at least one coin left over) unlocks it, saved at once.
class CharacterListView : public CharacterCellList {
public:
    // A new autoreleased list, or null if it cannot be built.
    static CharacterListView* create();

    engine::Size cellSize(engine::TableView* table) override;
    engine::TableViewCell* cellAtIndex(engine::TableView* table, std::size_t idx) override;
    std::size_t numberOfCells(engine::TableView* table) override;
    // Unlocks the touched character if the coins allow.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    CharacterListView() = default;
};
