/*
 * Lists the skills and sells their upgrades. Cells are reused, so buildCell adds the tagged
 * children once and showSkill fills in all that varies with the skill's id, from the strings, the
 * skill and its cost. A touch pays with coins, raises the skill, redraws the touched cell with the
 * same showSkill, then saves coins and skills together and pays the task this may have completed.
 */
#include "menus/SkillListView.h"

#include <string>

#include "engine/scene/Director.h"
#include "engine/services/MessageBox.h"
#include "menus/SkillItemCell.h"
#include "menus/SkillStar.h"
#include "player/ItemManager.h"
#include "player/SkillManager.h"
#include "player/TaskManager.h"
#include "storage/SqlTool.h"

namespace {
// The task that raising a skill advances.
constexpr int kRaiseSkillTask = 13;
}  // namespace

SkillListView* SkillListView::create() {
    auto* list = new SkillListView();
    list->autorelease();
    return list->initSkills() ? list : nullptr;
}

bool SkillListView::initSkills() {
    // The strings are read first, since showSkill takes its texts from this table.
    strings_ = Lang::readTable();
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    // In an 800 by 480 window the list's position comes to (92, 40).
    return initList({600, 360}, {window.width - 708, window.height / 2 - 200});
}

engine::Size SkillListView::cellSize(engine::TableView* /*table*/) {
    return {490, 120};
}

std::size_t SkillListView::numberOfCells(engine::TableView* /*table*/) {
    return kSkillCount;
}

void SkillListView::buildCell(engine::Node* cell) {
    addPicture(cell, "UI/skillBoard.png", 1, {54, 0});
    // This picture and the empty texts only reserve tagged children; showSkill replaces them
    // before cellAtIndex returns the cell.
    addPicture(cell, "skill/1.png", 0.8f, {74, 30}, kIconTag);
    const TextLook centred = {.fontSize = 22,
                              .color = {0, 0, 0},
                              .box = {280, 44},
                              .horizontal = engine::TextHAlignment::Center};
    addText(cell, "", centred, {210, 98}, kDescriptionTag);
    addText(cell, "",
            {.fontSize = 22,
             .color = {0, 255, 255},
             .box = {200, 44},
             .horizontal = centred.horizontal},
            {190, 15}, kNameTag);
    if (SkillStar* stars = SkillStar::create()) {
        stars->setPosition(-45, -152);
        cell->addChild(stars, 0, kStarsTag);
    }
    addText(cell, "",
            {.fontSize = 20,
             .color = {255, 255, 0},
             .box = {200, 40},
             .horizontal = centred.horizontal},
            {340, 15}, kCostTag);
}

void SkillListView::showSkill(const engine::Node* cell, int id) const {
    const std::string n = std::to_string(id);
    const SkillManager* skills = SkillManager::getInstance();
    showPicture(cell, kIconTag, "skill/" + n + ".png");
    showText(cell, kDescriptionTag, Lang::textIn(strings_, "skill_desc_" + n));
    showText(cell, kNameTag, Lang::textIn(strings_, "skill_name_" + n));
    showText(cell, kCostTag, std::to_string(skills->getCostById(id)));
    // A skill that is not found is shown with level 0. The stars are set in either case, so a
    // reused cell cannot keep those of its former row.
    const SkillVo* skill = skills->getSkillById(id);
    if (auto* stars = dynamic_cast<SkillStar*>(cell->getChildByTag(kStarsTag))) {
        stars->setSkillLevel(skill ? skill->getSkillLevel() : 0);
    }
}

engine::TableViewCell* SkillListView::cellAtIndex(engine::TableView* table, std::size_t idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = newCell<SkillItemCell>();
        buildCell(cell);
    }
    // Rows count from 0 and skill ids from 1, so row 2 shows skill 3 with "skill/3.png" and
    // "skill_name_3".
    showSkill(cell, static_cast<int>(idx) + 1);
    return cell;
}

void SkillListView::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    const int id = static_cast<int>(cell->getIdx()) + 1;
    SkillManager* skills = SkillManager::getInstance();
    SkillVo* skill = id <= kSkillCount ? skills->getSkillById(id) : nullptr;
    if (!skill || skill->getSkillLevel() >= kTopSkillLevel) return;
    ItemManager* items = ItemManager::getInstance();
    // The cost is taken once, before the level rises, so the sum tested is the sum paid; showSkill
    // asks for it again afterwards.
    const int cost = skills->getCostById(id);
    if (cost >= items->getCoin()) {
        engine::MessageBox::show(Lang::textIn(strings_, "not_enough_coin"),
                                 Lang::textIn(strings_, "buyFail"));
        return;
    }
    items->useCoin(cost);
    skill->setSkillLevel(skill->getSkillLevel() + 1);
    showSkill(cell, id);
    clickHandler_();
    // The flag is declared outside the block so that the message comes after the save group has
    // ended.
    bool taskPaid = false;
    {
        // The coins, the skill and a raise-a-skill task's reward are one save.
        const SqlTool::SaveGroup purchase;
        SqlTool* save = SqlTool::getInstance();
        save->saveCoin(items->getCoin());
        save->updateSkillInfo();
        // The progress must be counted before payRaiseTask, which pays a task only once it is
        // marked complete.
        TaskManager::getInstance()->checkTaskFinish(kRaiseSkillTask, 1);
        taskPaid = payRaiseTask();
    }
    if (taskPaid) engine::MessageBox::show(Lang::textIn(strings_, "skillTask"), "");
}

bool SkillListView::payRaiseTask() const {
    TaskManager* tasks = TaskManager::getInstance();
    for (const engine::RefPtr<TaskVo>& entry : tasks->getProTask()) {
        if (!entry) break;
        if (entry->getTaskId() != kRaiseSkillTask || !entry->getTaskComplete()) continue;
        tasks->payAndRemoveFinishTask(entry.get());
        // Returning at once pays one task per touch and avoids going on through a list the removal
        // may have changed.
        return true;
    }
    return false;
}
