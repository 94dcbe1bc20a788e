/*
 * Lists only unlocked characters, so a row is not a character number: `initRoles` collects the
 * unlocked indices once and `characterAt` translates rows through them. `cellAtIndex` notes in
 * `currentCell_` which row carries the mark, and `tableCellTouched` uses that to refresh the old
 * row along with the new one.
 */
#include "menus/CharacterListViewUserInfo.h"

#include "engine/scene/Director.h"
#include "menus/CharcterUserInfoCell.h"
#include "player/SkillManager.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {
constexpr CharacterCellList::CellKind kChoiceCell = {"selected", "localeRes/cn/face_choose.png"};
}

CharacterListViewUserInfo* CharacterListViewUserInfo::create() {
    auto* list = new CharacterListViewUserInfo();
    list->autorelease();
    return list->initRoles() ? list : nullptr;
}

bool CharacterListViewUserInfo::initRoles() {
    const std::vector<int> flags = SkillManager::getInstance()->getUnlockPlayerArray();
    for (std::size_t index = 0; index < flags.size(); ++index) {
        // Flags 1, 0, 1 give the indices 0 and 2, so row 1 shows character 3. This must be done
        // before the list is built, as the row count is this vector's size.
        if (flags[index] == 1) unlocked_.push_back(static_cast<int>(index));
    }
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    return initCharacterList({540, 310}, {window.width - 688, window.height / 2 - 180});
}

int CharacterListViewUserInfo::characterAt(std::size_t idx) const {
    return unlocked_[idx] + 1;
}

engine::Size CharacterListViewUserInfo::cellSize(engine::TableView* /*table*/) {
    return {540, 155};
}

std::size_t CharacterListViewUserInfo::numberOfCells(engine::TableView* /*table*/) {
    return unlocked_.size();
}

engine::TableViewCell* CharacterListViewUserInfo::cellAtIndex(engine::TableView* table,
                                                              std::size_t idx) {
    const int character = characterAt(idx);
    const bool current = character == UserData::getInstance()->getCurrentRole();
    if (current) currentCell_ = idx;
    return characterCell<CharcterUserInfoCell>(table, kChoiceCell, character, current);
}

void CharacterListViewUserInfo::tableCellTouched(engine::TableView* table,
                                                 engine::TableViewCell* cell) {
    const std::size_t idx = cell->getIdx();
    // `characterAt` does not check its index, so a row outside the snapshot stops here.
    if (idx >= unlocked_.size()) return;
    UserData* user = UserData::getInstance();
    // The role changes before the refresh below, because `cellAtIndex` compares each row with the
    // current role to place the mark.
    user->setCurrentRole(characterAt(idx));
    clickHandler_();
    // The old row goes first, while `currentCell_` still names it; drawing the touched row through
    // `cellAtIndex` moves `currentCell_` on.
    table->updateCellAtIndex(currentCell_);
    table->updateCellAtIndex(idx);
    SqlTool::getInstance()->saveCurrentRole(user->getCurrentRole());
}
