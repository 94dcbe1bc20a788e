#pragma once

#include <vector>

#include "menus/CharacterCellList.h"
#include "menus/ClickHandler.h"

// The player info screen's character list: the characters unlocked when it was built, with a
// mark on the one in play; touching one makes it the character in play, saved at once.
class CharacterListViewUserInfo : public CharacterCellList {
public:
    // A new autoreleased list, or null if it cannot be built.
    static CharacterListViewUserInfo* create();

    // Binds the operation called after the character in play changed.
    template <typename Target>
    void setClickHandler(Target* target, void (Target::*operation)()) {
        clickHandler_.set(target, operation);
    }

    engine::Size cellSize(engine::TableView* table) override;
    engine::TableViewCell* cellAtIndex(engine::TableView* table, std::size_t idx) override;
    std::size_t numberOfCells(engine::TableView* table) override;
    // Chooses the touched character.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    CharacterListViewUserInfo() = default;
    bool initRoles();
    // The character (1..15) that row `idx` shows.
    [[nodiscard]] int characterAt(std::size_t idx) const;

    std::vector<int> unlocked_;
    std::size_t currentCell_ = 0;
    ClickHandler clickHandler_;
};
