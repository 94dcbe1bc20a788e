/*
 * Shows a single row that offers coins for a first share and opens the share chooser when touched.
 * The row's texts are set once when the cell is made; only the finished mark changes, following
 * the share state that SqlTool reports. That mark is refreshed when the table asks for the row,
 * and showShareDone can also turn it on directly.
 */
#include "menus/QXLFreeCoinList.h"

#include <string>

#include "Config/Lang.h"
#include "engine/scene/Director.h"
#include "menus/QXLFreeCoinCell.h"
#include "menus/WeiboClientLayer.h"
#include "menus/WeiboShareResult.h"
#include "storage/SqlTool.h"

QXLFreeCoinList* QXLFreeCoinList::create() {
    auto* list = new QXLFreeCoinList();
    list->autorelease();
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    return list->initList({540, 310}, {window.width - 688, window.height / 2 - 180}, kTableTag)
               ? list
               : nullptr;
}

engine::Size QXLFreeCoinList::cellSize(engine::TableView* /*table*/) {
    return {540, 120};
}

std::size_t QXLFreeCoinList::numberOfCells(engine::TableView* /*table*/) {
    return 1;
}

// The texts are final here, unlike in a list with several rows, because this cell only ever stands
// for row 0.
void QXLFreeCoinList::buildCell(engine::Node* cell) {
    const Lang* lang = Lang::getInstance();
    addPicture(cell, "store/board.png", 1, {54, 0});
    addText(cell, lang->getValueByKey("store_share_weibo"),
            {.fontSize = 26,
             .color = {0, 0, 0},
             .box = {280, 110},
             .vertical = engine::TextVAlignment::Center},
            {150, 10}, kDescriptionTag);
    addText(cell, lang->getValueByKey("store_share"), {.fontSize = 32, .color = {0, 255, 250}},
            {460, 35}, kActionTag);
    addPicture(cell, "store/followMe.png", 0.8f, {74, 30}, kIconTag);
    addText(cell, "+" + std::to_string(kFirstShareReward), {.fontSize = 30, .scale = 0.8f},
            {470, 90}, kRewardTag);
    // Added last so that it is drawn over the board and the description. Its visibility is left to
    // cellAtIndex.
    addPicture(cell, "localeRes/cn/finished.png", 0.8f, {230, 30}, kDoneTag);
}

engine::TableViewCell* QXLFreeCoinList::cellAtIndex(engine::TableView* table, std::size_t /*idx*/) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = newCell<QXLFreeCoinCell>();
        buildCell(cell);
    }
    // Set for new and reused cells alike: the mark is hidden while the first share is still open
    // and shown once it has been made.
    showChild(cell, kDoneTag, !SqlTool::getInstance()->isFirstShare());
    return cell;
}

void QXLFreeCoinList::tableCellTouched(engine::TableView* /*table*/,
                                       engine::TableViewCell* /*cell*/) {
    // The chooser opens whether or not the mark is shown; if it cannot be built, the touch does
    // nothing.
    if (WeiboClientLayer* chooser = WeiboClientLayer::create()) {
        addChild(chooser, kDialogZOrder);
    }
}

// Changes only the picture on screen and stores nothing, so the next load of the row shows
// whatever SqlTool reports by then. Without a cell for row 0 there is nothing to update.
void QXLFreeCoinList::showShareDone() {
    if (engine::TableViewCell* cell = getTableView()->cellAtIndex(0))
        showChild(cell, kDoneTag, true);
}
