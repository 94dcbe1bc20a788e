/*
 * Shows the shop's offers as table rows and turns a touch on a row into a purchase. Everything
 * about an offer follows from its row index: the price comes from a table, the tool and quantity
 * from arithmetic, the name from the string table. A cell gets its children once and is refilled
 * through their tags each time it is used. A purchase takes the coins first, then adds the tools,
 * refreshes the shop and writes the save.
 */
#include "menus/ItemListView.h"

#include "engine/scene/Director.h"
#include "menus/ListItemUserInfoRenderer.h"
#include "menus/SceneShopLayer.h"
#include "player/ItemManager.h"
#include "storage/SqlTool.h"

namespace {
// Prices of the ten offers: one of each tool, then six of each.
constexpr int kPrices[ItemListView::kOfferCount] = {200,  300,  150, 120, 500,
                                                    1000, 1500, 750, 600, 2500};
constexpr int kToolKinds = 5;

// The tool id (1 eye, 2 time, 3 clean, 4 bomb, 5 revive) an offer gives; also its icon number.
int toolOf(int index) {
    // The five tools repeat in the same order: index 2 and index 7 both give 2 + 1 = 3, the clean
    // tool.
    return index % kToolKinds + 1;
}

int quantityOf(int index) {
    // Index 2 is one clean tool for 150, index 7 is six for 750; each pack of six costs five times
    // the single price. A change to the order of kPrices must keep the two halves parallel.
    return index < kToolKinds ? 1 : 6;
}

void addTool(int tool, int count) {
    ItemManager* items = ItemManager::getInstance();
    switch (tool) {
        case 1:
            items->addEyeItem(count);
            break;
        case 2:
            items->addTimeItem(count);
            break;
        case 3:
            items->addCleanItem(count);
            break;
        case 4:
            items->addBombItem(count);
            break;
        // Takes tool 5, the last value toolOf gives for a valid index.
        default:
            items->addReviveItem(count);
            break;
    }
}

std::string iconOf(int index) {
    return "store/item" + std::to_string(toolOf(index)) + ".png";
}
}  // namespace

ItemListView* ItemListView::create() {
    auto* list = new ItemListView();
    list->autorelease();
    return list->initItems() ? list : nullptr;
}

int ItemListView::getPrice(int index) {
    // An index outside the table gives 0 instead of reading past the array.
    return index >= 0 && index < kOfferCount ? kPrices[index] : 0;
}

bool ItemListView::initItems() {
    // The texts must be read before initList, which loads the rows and so already needs them.
    strings_ = Lang::readTable();
    buyText_ = Lang::textIn(strings_, "store_buy");
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    return initList({540, 310}, {window.width - 688, window.height / 2 - 180});
}

engine::Size ItemListView::cellSize(engine::TableView* /*table*/) {
    // The row height against the 310 high view leaves about two and a half rows in sight.
    return {540, 120};
}

std::size_t ItemListView::numberOfCells(engine::TableView* /*table*/) {
    return kOfferCount;
}

// Children that differ by row get an empty text or the first offer's icon as a placeholder, which
// cellAtIndex replaces. The board and the coin are the same in every row and need no tag.
void ItemListView::buildCell(engine::Node* cell) const {
    addPicture(cell, "store/board.png", 1, {54, 0});
    addPicture(cell, "store/coinImg.png", 0.4f, {440, 85});
    addText(cell, "", {.fontSize = 26, .color = {0, 0, 0}, .box = {280, 110}}, {150, 10}, kNameTag);
    addText(cell, "", {.fontSize = 30, .scale = 0.8f}, {490, 90}, kPriceTag);
    addText(cell, buyText_, {.fontSize = 32, .color = {0, 255, 250}}, {460, 35}, kActionTag);
    addPicture(cell, iconOf(0), 0.8f, {74, 30}, kIconTag);
    addText(cell, "", {.fontSize = 32, .color = {255, 0, 0}}, {124, 30}, kQuantityTag);
}

engine::TableViewCell* ItemListView::cellAtIndex(engine::TableView* table, std::size_t idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    // A reused cell still shows its former row, so each part that depends on the row is set below
    // for new and reused cells alike.
    if (!cell) {
        cell = newCell<ListItemUserInfoRenderer>();
        buildCell(cell);
    }
    const int index = static_cast<int>(idx);
    showPicture(cell, kIconTag, iconOf(index));
    showText(cell, kQuantityTag, "X" + std::to_string(quantityOf(index)));
    showText(cell, kPriceTag, std::to_string(getPrice(index)));
    // The name keys count from 1: row 0 reads store_item1 and row 9 reads store_item10.
    showText(cell, kNameTag, Lang::textIn(strings_, "store_item" + std::to_string(index + 1)));
    return cell;
}

void ItemListView::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    const int index = static_cast<int>(cell->getIdx());
    if (index >= kOfferCount) return;
    ItemManager* items = ItemManager::getInstance();
    // When the payment is refused, nothing has been added or saved yet.
    if (!items->useCoin(getPrice(index))) return;
    addTool(toolOf(index), quantityOf(index));
    // Under any other parent only this refresh is skipped; the purchase still goes through.
    if (auto* shop = dynamic_cast<SceneShopLayer*>(getParent())) shop->updateStoreInfo();
    // The payment and the tools are one save.
    const SqlTool::SaveGroup purchase;
    SqlTool* save = SqlTool::getInstance();
    save->updateItemInfo();
    // Read after the payment, so the reduced amount is what gets stored.
    save->saveCoin(items->getCoin());
}
