// The rules of one game: drawing targets, judging a tap, and the only ways time and coins are
// added.
#include <algorithm>

#include "Scene/FindThis.h"
#include "Scene/GameControl.h"
#include "Scene/GameScene.h"
#include "Scene/LookingForItem.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "level/StageConfig.h"
#include "pic/PicBox.h"
#include "pic/PicWorld.h"
#include "pic/TrickPictures.h"
#include "player/SharedFunctions.h"
#include "player/SkillManager.h"
#include "player/UserData.h"

namespace {
// Skills read by the rules.
constexpr int kStartSkill = 1;
constexpr int kNewTargetsSkill = 2;
constexpr int kCorrectTimeSkill = 3;
constexpr int kWrongTimeSkill = 4;
constexpr int kCorrectCoinSkill = 8;
constexpr int kEndlessStartSkill = 12;
// Seconds before the burst that shows the time given for new targets.
constexpr float kNewTargetsBurstDelay = 1.5f;

float skillValue(int skill) {
    return SkillManager::getInstance()->getSkillValueById(skill);
}

std::string progressText(int completed, int quota) {
    return std::to_string(completed) + "-" + std::to_string(quota);
}
}  // namespace

// In these modes targetsDrawn stays at 0, so a positive quota never stops popNextNote, and an
// empty remainingCount does not pass the game.
bool GameScene::isRecordMode() {
    const GameMode mode = StageConfig::getInstance()->gameMode;
    return mode == ModeEndless || mode == ModeRanked;
}

// The field must be filled before this call, since the targets are drawn from the kinds lying on
// it; with no field the slots stay empty.
void GameScene::setLevel(int chapter, int level) {
    targets.clear();
    askedKinds.clear();
    slotTargets.fill(kNoTarget);
    StageConfig* stage = StageConfig::getInstance();
    // A coin bonus game has no targets; the lists are cleared first so that none remain from an
    // earlier level.
    if (stage->gameMode == ModeCoinBonus) return;
    targetQuota = stage->computeLevelStage(chapter, level);
    targetsCompleted = 0;
    targetsDrawn = 0;
    remainingCount = 0;
    showProgress();
    // Quotas of 1 to 3 open with one target, 7 or more with three, and 4 to 6 with a random
    // number; a quota of 5 may start with one, two or three.
    int first = 0;
    if (isRecordMode() || targetQuota > 6) {
        first = 3;
    } else if (targetQuota < 4) {
        first = 1;
    } else {
        first = getRandomInt(1, 3);
    }
    for (int slot = 0; slot < first; ++slot) popNextNote(slot);
}

bool GameScene::popNextNote(int slot) {
    if (slot < 0 || slot >= kSlots) {
        ENGINE_ASSERT(false, "noteIndex: 0~2");
        return false;
    }
    // The slot is emptied before the checks, so a failed draw leaves it free instead of pointing
    // at an old target.
    slotTargets[slot] = kNoTarget;
    if (targetsDrawn >= targetQuota || !world) return false;
    const std::map<std::string, int> kinds = world->getKindsInWorld();
    auto asked = [this](const std::string& kind) {
        return std::find(askedKinds.begin(), askedKinds.end(), kind) != askedKinds.end();
    };
    // The loop below repeats until it hits a kind not yet asked, so it would never end without
    // this check.
    const bool anyLeft = std::any_of(kinds.begin(), kinds.end(),
                                     [&asked](const auto& entry) { return !asked(entry.first); });
    if (!anyLeft) {
        engine::Log::write("popNextNote: every kind on the field was already asked");
        return false;
    }
    auto drawn = kinds.begin();
    do {
        drawn = std::next(kinds.begin(), static_cast<long>(getRandomIndex(kinds.size())));
    } while (asked(drawn->first));
    const std::string& kind = drawn->first;
    askedKinds.push_back(kind);
    // The stage's wish is capped by what lies on the field: if it wants 5 and only 3 are there, 3
    // are asked.
    const int count =
        std::min(StageConfig::getInstance()->getStageObjNum(drawn->second, score), drawn->second);

    LookingForItem* target = LookingForItem::create(kind, count);
    // The kind was just added to askedKinds, so numbers start at 1 and stay unique within a level;
    // none can equal kNoTarget.
    target->setOrderNumber(static_cast<int>(askedKinds.size()));
    remainingCount += count;
    if (control) {
        control->getSlotCountItem(slot)->setString(std::to_string(count));
        setBlockItemState(slot, true);
        control->getSlotNameItem(slot)->setString(kind);
        control->getSlotNameItem(slot)->setVisible(true);
    }
    slotTargets[slot] = target->getOrderNumber();
    targets.emplace_back(target);
    if (!isRecordMode()) ++targetsDrawn;
    return true;
}

void GameScene::setBlockItemState(int slot, bool on) {
    if (!control || slot < 0 || slot >= kSlots) return;
    if (engine::MenuItemLabel* count = control->getSlotCountItem(slot)) count->setVisible(on);
    if (engine::MenuItemSprite* block = control->getSlotBlockItem(slot)) {
        if (on) {
            block->selected();
        } else {
            block->unselected();
        }
    }
}

// Special pictures leave early and never count as wrong taps. For the others, matching targets are
// counted down first, then the tap is paid or punished, and the end of the game is tested last.
void GameScene::onPicBoxClick(PicBox* box) {
    if (!box || !box->getInfo()) return;
    if (isSpecialName(box->getInfo()->name)) {
        doSpecialAction(box);
        return;
    }
    if (StageConfig::getInstance()->gameMode == ModeCoinBonus) return;

    int found = 0;
    const PicKind* kind = box->getKind();
    // One picture may match several targets. After a removal the index stays, because the next
    // target has moved into its place; the size is read again each round, so targets appended by
    // drawNewTargets are checked too.
    for (std::size_t i = 0; kind && i < targets.size();) {
        if (!kind->isMe(targets[i]->getKindName())) {
            ++i;
            continue;
        }
        ++found;
        if (countDown(i)) {
            drawNewTargets();
        } else {
            ++i;
        }
    }

    if (found == 0) {
        ++wrongTaps;
        box->showWrong();
        // The -1 asks for the skill's own value, and the amount returned is what the label shows.
        // The picture stays on the field after a wrong tap.
        const float lost = addTimeBySkill(-1, kWrongTimeSkill);
        showLabelInfoEffect(1, lost, box);
        return;
    }
    if (isRecordMode()) {
        if (control) control->updateRecoreInfo(found);
        score += found;
    }
    float seconds = 0;
    int coins = 0;
    // Character 11 gets one second and one coin more: a skill value of 2 gives 3. The sum is
    // passed with skill -1 so that it is added unchanged.
    if (UserData::getInstance()->getCurrentRole() == 11) {
        seconds = addTimeBySkill(skillValue(kCorrectTimeSkill) + 1, -1);
        coins = addCoinBySkill(static_cast<int>(skillValue(kCorrectCoinSkill)) + 1, -1);
    } else {
        seconds = addTimeBySkill(-1, kCorrectTimeSkill);
        coins = addCoinBySkill(-1, kCorrectCoinSkill);
    }
    showLabelInfoEffect(3, seconds, box);
    playCollectionAnimation(box);
    showLabelInfoEffect(2, static_cast<float>(coins), box);
    // The picture is replaced only after the labels and the flight have read its place and name.
    if (world) world->changePicBox(box);
    // New targets have already raised this total, so finishing the last listed one need not end
    // the game: 1 left, plus a new target of 3, minus this tap leaves 3.
    remainingCount -= found;
    if (!isRecordMode() && remainingCount == 0) gamePass();
}

bool GameScene::countDown(std::size_t index) {
    LookingForItem* target = targets[index].get();
    const int slot = slotOf(target->getOrderNumber());
    target->setCount(target->getCount() - 1);
    if (target->getCount() > 0) {
        if (control && slot != kNoTarget) {
            control->getSlotCountItem(slot)->setString(std::to_string(target->getCount()));
            control->getSlotNameItem(slot)->setString(target->getKindName());
        }
        return false;
    }
    if (!isRecordMode()) {
        ++targetsCompleted;
        showProgress();
    }
    if (slot != kNoTarget) {
        setBlockItemState(slot, false);
        if (control) control->getSlotNameItem(slot)->setVisible(false);
        // Freeing the slot here is what lets drawNewTargets fill it again directly afterwards.
        slotTargets[slot] = kNoTarget;
    }
    targets.erase(targets.begin() + static_cast<long>(index));
    return true;
}

// Goes through the slots from 0 and fills free ones until one or two targets are drawn. When no
// draw succeeds there is no panel and no bonus time.
void GameScene::drawNewTargets() {
    const int wanted = getRandomInt(1, 2);
    std::vector<std::string> lines;
    for (int slot = 0; slot < kSlots && static_cast<int>(lines.size()) < wanted; ++slot) {
        if (slotTargets[slot] != kNoTarget || !popNextNote(slot)) continue;
        // popNextNote appends its target, so the last entry is the one just drawn.
        const LookingForItem* added = targets.back().get();
        lines.push_back(added->getKindName() + " x " + std::to_string(added->getCount()));
    }
    if (lines.empty()) return;
    if (FindThis* panel = FindThis::create()) {
        if (StageConfig::getInstance()->gameMode == ModeVersus) panel->setTargetScale(0.5f);
        panel->setPosition(width / 2, height / 2);
        addChild(panel, 10);
        panel->showThings(lines, true);
    }
    const float seconds = skillValue(kNewTargetsSkill);
    // The time counts at once; the burst shows the same amount 1.5 seconds later, after the panel
    // has appeared.
    addTimeBySkill(seconds, -1);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kNewTargetsBurstDelay),
        engine::CallFunc::create([this, seconds] { showExblod(seconds); })));
}

int GameScene::slotOf(int orderNumber) const {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (slotTargets[slot] == orderNumber) return slot;
    }
    return kNoTarget;
}

int GameScene::getSlotTarget(int slot) const {
    return slot >= 0 && slot < kSlots ? slotTargets[slot] : kNoTarget;
}

void GameScene::showProgress() {
    if (progressLabel) progressLabel->setString(progressText(targetsCompleted, targetQuota));
}

// With skill -1 the seconds are taken literally, even -1; with a real skill, -1 means its
// configured value.
float GameScene::addTimeBySkill(float seconds, int skill) {
    if (skill != -1) {
        if (seconds == -1) seconds = skillValue(skill);
        if (skill == kStartSkill || skill == kEndlessStartSkill) {
            // Start skills hold a total that includes 60 seconds, and only the rest is added: 65
            // gives 5 with a burst, while exactly 60 gives 0 and no burst.
            seconds -= 60;
            if (seconds != 0) showExblod(seconds);
        }
    }
    if (control) control->addTime(seconds);
    return seconds;
}

int GameScene::addCoinBySkill(int coins, int skill) {
    // The cast drops fractions, so 2.9 becomes 2 coins. Here -1 is replaced whatever the skill, so
    // it must come with a real one.
    if (coins == -1) coins = static_cast<int>(skillValue(skill));
    if (control) control->addCoin(coins);
    return coins;
}
