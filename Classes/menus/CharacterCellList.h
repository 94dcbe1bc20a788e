#pragma once

#include <string>

#include "Config/Lang.h"
#include "menus/ListPatternLayer.h"

// What the two character lists share: the price table, their own copy of the string table,
// and the cell of one character (face, title, skill text, action text, mark and price).
class CharacterCellList : public ListPatternLayer {
public:
    // The unlock price of the character at 0-based `index`; 0 outside the 15 characters.
    static int getItemValueByIndex(int index);
    // The face picture of character `number` (1..15).
    static std::string facePicture(int number);
    // Whether the character at 0-based `index` is unlocked.
    static bool isUnlocked(std::size_t index);

    // Tags of the cell's children that depend on the row.
    static constexpr int kActionTag = 111;
    static constexpr int kPriceTag = 112;
    static constexpr int kTitleTag = 113;
    static constexpr int kSkillTag = 114;
    static constexpr int kMarkTag = 115;
    static constexpr int kFaceTag = 123;

    // How a list's character cells differ: the action text's key and the mark's picture.
    struct CellKind {
        const char* actionKey;
        const char* markFile;
    };

protected:
    // Reads the list's own string table, then builds the list.
    bool initCharacterList(engine::Size viewSize, engine::Vec2 position);

    // A cell of class `Cell` showing character `number` (1..15), reused when the table has one;
    // the mark shows when `marked`.
    template <typename Cell>
    engine::TableViewCell* characterCell(engine::TableView* table, const CellKind& kind, int number,
                                         bool marked) {
        engine::TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = newCell<Cell>();
            buildCell(cell, kind);
        }
        showCharacter(cell, number, marked);
        return cell;
    }

    // The list's own string table.
    [[nodiscard]] const StringTable& strings() const { return strings_; }

private:
    // Adds the children of a new cell.
    void buildCell(engine::Node* cell, const CellKind& kind) const;
    // Shows character `number` on a cell: face, title, skill text, mark and price.
    void showCharacter(const engine::Node* cell, int number, bool marked) const;

    StringTable strings_;
};
