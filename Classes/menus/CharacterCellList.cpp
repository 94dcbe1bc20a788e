/*
 * Fills character rows in two stages so that cells can be reused. `buildCell` lays out a new cell
 * once and tags the children that vary, and `showCharacter` finds them by tag each time the cell
 * gets a character. Anything that differs between characters must therefore be set in
 * `showCharacter`, or a reused cell keeps the previous row's content.
 */
#include "menus/CharacterCellList.h"

#include <string>
#include <vector>

#include "player/SkillManager.h"

namespace {
// Prices by 0-based character index.
constexpr int kPrices[kCharacterCount] = {4999,  4999,  4999,  4999,  9999,  9999,  9999, 9999,
                                          19999, 19999, 19999, 39999, 39999, 59999, 59999};
}  // namespace

std::string CharacterCellList::facePicture(int number) {
    return "boss/" + std::to_string(number) + ".png";
}

int CharacterCellList::getItemValueByIndex(int index) {
    return index >= 0 && index < kCharacterCount ? kPrices[index] : 0;
}

bool CharacterCellList::isUnlocked(std::size_t index) {
    const std::vector<int> unlocked = SkillManager::getInstance()->getUnlockPlayerArray();
    // An index beyond the flags counts as locked.
    return index < unlocked.size() && unlocked[index] == 1;
}

bool CharacterCellList::initCharacterList(engine::Size viewSize, engine::Vec2 position) {
    // Read before the list is built, because cells take their texts from this table.
    strings_ = Lang::readTable();
    return initList(viewSize, position);
}

void CharacterCellList::buildCell(engine::Node* cell, const CellKind& kind) const {
    addPicture(cell, "store/player_borad.png", 1, {54, 0});
    // Character 1's face is only a first picture for the child; `showCharacter` replaces it.
    addPicture(cell, facePicture(1), 0.3f, {74, 85}, kFaceTag);
    // Set only here, so the cells of one table must all share the same kind.
    addText(cell, Lang::textIn(strings_, kind.actionKey), {.fontSize = 32, .color = {0, 255, 250}},
            {460, 83}, kActionTag);
    addPicture(cell, "store/coinImg.png", 0.4f, {430, 135});
    addText(cell, "", {.fontSize = 26, .color = {0, 0, 0}, .box = {250, 110}}, {150, 70},
            kTitleTag);
    addText(cell, "", {.fontSize = 26}, {75, 20}, kSkillTag);
    addPicture(cell, kind.markFile, 0.8f, {230, 70}, kMarkTag);
    addText(cell, "", {.fontSize = 30, .scale = 0.8f}, {470, 140}, kPriceTag);
}

void CharacterCellList::showCharacter(const engine::Node* cell, int number, bool marked) const {
    const std::string id = std::to_string(number);
    showPicture(cell, kFaceTag, facePicture(number));
    showText(cell, kTitleTag, Lang::textIn(strings_, "charTitle_" + id));
    showText(cell, kSkillTag, Lang::textIn(strings_, "charSkill_" + id));
    showChild(cell, kMarkTag, marked);
    // Numbers start at 1 and prices at index 0: character 5 reads index 4, 9999.
    showText(cell, kPriceTag, std::to_string(getItemValueByIndex(number - 1)));
}
