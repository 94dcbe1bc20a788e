#pragma once

#include "menus/ListPatternLayer.h"

// The shop's free-coin list: one offer, sharing the game to a microblog, whose first success
// pays coins once. Touching it opens the service chooser over the shop.
class QXLFreeCoinList : public ListPatternLayer {
public:
    // A new autoreleased list, or null if it cannot be built.
    static QXLFreeCoinList* create();

    // Tag of the table view, and of the done mark in the offer's cell.
    static constexpr int kTableTag = 1;
    static constexpr int kDoneTag = 2;
    // Tags of the offer cell's other children.
    static constexpr int kActionTag = 111;
    static constexpr int kRewardTag = 112;
    static constexpr int kDescriptionTag = 113;
    static constexpr int kIconTag = 123;
    // Drawing order of the share dialogs, above everything of the shop.
    static constexpr int kDialogZOrder = 99999;

    // Shows the offer's done mark (the reward has been paid).
    void showShareDone();

    engine::Size cellSize(engine::TableView* table) override;
    engine::TableViewCell* cellAtIndex(engine::TableView* table, std::size_t idx) override;
    std::size_t numberOfCells(engine::TableView* table) override;
    // Opens the service chooser.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    QXLFreeCoinList() = default;
    // Adds the children of the new cell.
    static void buildCell(engine::Node* cell);
};
