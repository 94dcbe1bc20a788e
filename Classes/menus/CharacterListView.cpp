/*
 * Sells characters from a table with one row for each, locked or not. A touch is checked against
 * the coins first; a purchase then updates the row's mark, the unlock state, the coins and the
 * shop's display before the new state is saved.
 */
#include "menus/CharacterListView.h"

#include "engine/scene/Director.h"
#include "engine/services/MessageBox.h"
#include "menus/CharcterCell.h"
#include "menus/SceneShopLayer.h"
#include "player/ItemManager.h"
#include "player/SkillManager.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {
constexpr CharacterCellList::CellKind kShopCell = {"unlocked", "localeRes/cn/face_unlock.png"};
}

CharacterListView* CharacterListView::create() {
    auto* list = new CharacterListView();
    list->autorelease();
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    // The view is 310 high, room for two rows of 155.
    return list->initCharacterList({540, 310}, {window.width - 688, window.height / 2 - 180})
               ? list
               : nullptr;
}

engine::Size CharacterListView::cellSize(engine::TableView* /*table*/) {
    return {540, 155};
}

std::size_t CharacterListView::numberOfCells(engine::TableView* /*table*/) {
    return kCharacterCount;
}

engine::TableViewCell* CharacterListView::cellAtIndex(engine::TableView* table, std::size_t idx) {
    // The row index becomes a 1-based character number for the cell, while `isUnlocked` takes the
    // index as it is.
    return characterCell<CharcterCell>(table, kShopCell, static_cast<int>(idx) + 1,
                                       isUnlocked(idx));
}

void CharacterListView::tableCellTouched(engine::TableView* /*table*/,
                                         engine::TableViewCell* cell) {
    const int index = static_cast<int>(cell->getIdx());
    ItemManager* items = ItemManager::getInstance();
    const int price = getItemValueByIndex(index);
    // Equality is refused too: a price of 4999 needs 5000 coins.
    if (items->getCoin() <= price) {
        engine::MessageBox::show(Lang::textIn(strings(), "not_enough_coin"),
                                 Lang::textIn(strings(), "buyFail"));
        return;
    }
    // The payment and the character are one save.
    const SqlTool::SaveGroup purchase;
    SqlTool* save = SqlTool::getInstance();
    if (!isUnlocked(cell->getIdx())) {
        // Marks the touched cell directly, without asking the table to draw the row again.
        showChild(cell, kMarkTag, true);
        SkillManager::getInstance()->buyOneUnlockPlayer(index);
        items->useCoin(price);
        // The cast gives null when the list's parent is not the shop, and the refresh is skipped.
        if (auto* shop = dynamic_cast<SceneShopLayer*>(getParent())) shop->updateStoreInfo();
        // Must follow `useCoin`, so that the reduced total is what gets saved.
        save->saveCoin(items->getCoin());
    }
    save->saveUnlockRole(UserData::getInstance()->getUnlockRole());
}
