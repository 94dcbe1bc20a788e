#pragma once

#include <string>

#include "Config/Lang.h"
#include "menus/ListPatternLayer.h"

// The shop's tool list: ten offers of one or six of a tool for coins; touching one buys it
// when the coins stay above 0, saved at once.
class ItemListView : public ListPatternLayer {
public:
    // A new autoreleased list, or null if it cannot be built.
    static ItemListView* create();

    // Number of offers.
    static constexpr int kOfferCount = 10;
    // The price of offer `index` (0..9).
    static int getPrice(int index);

    // Tags of the cell's children that depend on the row.
    static constexpr int kActionTag = 111;
    static constexpr int kPriceTag = 112;
    static constexpr int kNameTag = 113;
    static constexpr int kIconTag = 123;
    static constexpr int kQuantityTag = 1234;

    engine::Size cellSize(engine::TableView* table) override;
    engine::TableViewCell* cellAtIndex(engine::TableView* table, std::size_t idx) override;
    std::size_t numberOfCells(engine::TableView* table) override;
    // Buys the touched offer if the coins allow.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    ItemListView() = default;
    bool initItems();
    // Adds the children of a new cell.
    void buildCell(engine::Node* cell) const;

    StringTable strings_;
    std::string buyText_;
};
