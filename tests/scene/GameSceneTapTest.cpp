// Judging a tap: targets counted down, pictures of two listed kinds, wrong taps, completed
// targets drawing new ones within the quota, the level passed by its last picture, and the
// endless record.
#include <algorithm>
#include <map>

#include "Config/Lang.h"
#include "GameFixture.h"
#include "Scene/FindThis.h"
#include "pic/PicKind.h"

namespace {

// Checks what a tap does to a running game: which targets it counts down, what time and coins it
// moves, and when it draws new targets or ends the game. Some tests tap through the touch dispatch
// with tapPicture, which may drag the field first and so lets game time pass. Others call
// onPicBoxClick directly, so that no frame runs between two readings of the clock and the change
// in time can be checked exactly. Completed targets leave the list during a tap, so whatever a
// test compares afterwards is read or held before it.
class GameSceneTapTest : public GameTest {
protected:
    // The listed target a picture counts for first.
    static LookingForItem* targetOf(const GameScene* game, const PicBox* box) {
        for (const auto& target : game->getTargets()) {
            if (box->getKind()->isMe(target->getKindName())) return target.get();
        }
        return nullptr;
    }
    // Whether the target with an order number is still listed.
    static bool stillListed(const GameScene* game, int orderNumber) {
        for (const auto& target : game->getTargets()) {
            if (target->getOrderNumber() == orderNumber) return true;
        }
        return false;
    }
    // Taps pictures of listed targets until `done` says stop or the game ends; taps made.
    int tapTargets(GameScene* game, const std::function<bool()>& done) {
        int taps = 0;
        // The stop condition is asked before each tap, so one already met gives no taps. The limit
        // of 200 ends the loop if the condition never comes true.
        while (!done() && !game->isGameEnded() && taps < 200) {
            PicBox* box = tapPicture(game, [game](PicBox* b) { return matchesTarget(game, b); });
            if (!box) break;
            ++taps;
        }
        return taps;
    }
};

}  // namespace

TEST_F(GameSceneTapTest, ATapOnATargetCountsItDownAndGivesTimeAndCoins) {
    GameScene* game = startGame({.chapter = 3, .level = 24});
    GameControl* control = game->getControl();
    const int coins = ItemManager::getInstance()->getCoin();
    const int remaining = game->getRemainingCount();
    // Filled while the planner is choosing, because by the time tapPicture returns the picture has
    // already been swapped and its old info is gone from the box.
    std::map<const PicBox*, const PicInfo*> shown;
    // A picture that counts only for targets this tap does not complete.
    PicBox* box = tapPicture(game, [game, &shown](PicBox* b) {
        if (!matchesTarget(game, b)) return false;
        for (const auto& target : game->getTargets()) {
            // A target with one picture left would be completed by this tap, and a new one drawn
            // in its place would add its own count to the remaining sum and spoil the check for
            // exactly one less.
            if (b->getKind()->isMe(target->getKindName()) && target->getCount() == 1) return false;
        }
        shown[b] = b->getInfo();
        return true;
    });
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(game->getRemainingCount(), remaining - 1);
    EXPECT_EQ(game->getWrongTaps(), 0);
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), coins + 1) << "skill 8 at level 0";
    EXPECT_EQ(control->getCoinLabel()->getString(), std::to_string(coins + 1));
    EXPECT_NE(box->getInfo(), shown[box]) << "the picture is swapped at once";
    const Lang* lang = Lang::getInstance();
    const std::string timeLabel = "+0.5" + lang->getValueByKey("time_unit") + "!";
    const std::string coinLabel = "+1" + lang->getValueByKey("coin_unit") + "!";
    int labels = 0;
    // Labels are picked out by their text, as the effect layer may hold others besides the two for
    // time and coins.
    for (engine::Label* label : h.findAll<engine::Label>(game->getWorld()->getEffectLayer())) {
        if (label->getString() == timeLabel || label->getString() == coinLabel) ++labels;
    }
    EXPECT_EQ(labels, 2);
    EXPECT_EQ(game->getWorld()->getEffectLayer()->getChildrenCount() >= 3, true)
        << "two labels and the flying coin";
    h.seconds(2.1);
    for (engine::Label* label : h.findAll<engine::Label>(game->getWorld()->getEffectLayer())) {
        EXPECT_NE(label->getString(), timeLabel) << "labels go after 2 s";
    }
}

TEST_F(GameSceneTapTest, APictureOfTwoListedKindsCountsBothDown) {
    GameScene* game = startGame({.chapter = 3, .level = 24});
    ASSERT_GE(game->getTargets().size(), 2u);
    // Held by reference, since a target with a count of 1 is completed by the tap and leaves the
    // list, yet its count is still read afterwards.
    const engine::RefPtr<LookingForItem> first = game->getTargets()[0];
    const engine::RefPtr<LookingForItem> second = game->getTargets()[1];
    const int firstCount = first->getCount();
    const int secondCount = second->getCount();
    PicKind* both = PicKind::create();
    // One kind is named as sure and the other as unsure, so the test covers both ways a picture
    // can belong to a target.
    both->addSure(first->getKindName());
    both->addUnsure(second->getKindName());
    PicBox* box = ordinaryBox(game);
    box->setKind(both);
    const int coins = ItemManager::getInstance()->getCoin();
    game->onPicBoxClick(box);
    EXPECT_EQ(first->getCount(), firstCount - 1);
    EXPECT_EQ(second->getCount(), secondCount - 1);
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), coins + 1) << "one tap, one coin";
    int listed = 0;
    // Summed afresh instead of taking 2 from the old total: when a count of 1 drops to 0, a newly
    // drawn target may bring its own count into the sum.
    for (const auto& target : game->getTargets()) listed += target->getCount();
    EXPECT_EQ(game->getRemainingCount(), listed);
    EXPECT_EQ(game->getWrongTaps(), 0);
}

TEST_F(GameSceneTapTest, AWrongTapCostsSkillFourSecondsAndShowsTheMark) {
    GameScene* game = startGame();
    GameControl* control = game->getControl();
    const int coins = ItemManager::getInstance()->getCoin();
    PicBox* box = tapPicture(game, [game](PicBox* b) { return matchesNothing(game, b); });
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(game->getWrongTaps(), 1);
    ASSERT_NE(box->getWrongMark(), nullptr);
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), coins);
    const std::string lost = "-7" + Lang::getInstance()->getValueByKey("time_unit");
    bool shown = false;
    for (engine::Label* label : h.findAll<engine::Label>(game->getWorld()->getEffectLayer())) {
        shown = shown || label->getString() == lost;
    }
    EXPECT_TRUE(shown);
    const float left = control->getTimeLeft();
    // A direct click on the same picture runs no frames, so the whole difference comes from the
    // tap: 50 seconds left would become 42.
    game->onPicBoxClick(box);
    EXPECT_EQ(control->getTimeLeft(), left - 8) << "7 s penalty and one tick";
    h.seconds(0.6);
    EXPECT_EQ(box->getWrongMark(), nullptr);
}

TEST_F(GameSceneTapTest, AWrongTapThatLeavesNoTimeEndsTheGameInTheSameTick) {
    GameScene* game = startGame();
    // Just the cost of one wrong tap, 7 seconds of penalty and one of the tick, so the tap itself
    // brings the time to zero.
    game->getControl()->setTimeLeft(8);
    PicBox* box = tapPicture(game, [game](PicBox* b) { return matchesNothing(game, b); });
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(game->isGameEnded());
    EXPECT_TRUE(engine::Log::contains("game over: mode 1"));
    EXPECT_FALSE(game->getWorld()->isTouchEnabled());
    // Both endings are asked for again on an ended game; neither may log another line.
    game->gameOver();
    game->gamePass();
    int ends = 0;
    for (const std::string& line : engine::Log::lines()) {
        ends += line.rfind("game ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(ends, 1) << "a game ends once";
}

TEST_F(GameSceneTapTest, CompletedTargetsDrawNewOnesIntoEmptySlotsWithinTheQuota) {
    GameScene* game = startGame({.chapter = 3, .level = 24});
    ASSERT_EQ(game->getTargetQuota(), 7);
    int completed = 0;
    while (game->getTargetsCompleted() < game->getTargetQuota() && !game->isGameEnded()) {
        // Topped up before every tap, because the drags and taps needed for seven targets take
        // game time and the clock must not end the game first.
        game->getControl()->setTimeLeft(300);
        const int drawnBefore = game->getTargetsDrawn();
        const std::vector<int> slotsBefore{game->getSlotTarget(0), game->getSlotTarget(1),
                                           game->getSlotTarget(2)};
        // Holding the old panels keeps their addresses in use. Were one freed, a new panel could
        // be allocated at the same address and be taken for an old one below.
        std::vector<engine::RefPtr<FindThis>> panelsBefore;
        for (FindThis* panel : h.findAll<FindThis>()) panelsBefore.emplace_back(panel);
        ASSERT_NE(tapPicture(game, [game](PicBox* b) { return matchesTarget(game, b); }), nullptr);
        // Taps that only lower a count change no slots, so the checks below run just for taps that
        // complete a target.
        if (game->getTargetsCompleted() == completed) continue;
        completed = game->getTargetsCompleted();
        const int newOnes = game->getTargetsDrawn() - drawnBefore;
        EXPECT_LE(newOnes, 2);
        // The targets listed at the start count as drawn too, so the total stops at 7 and not at 7
        // more.
        EXPECT_LE(game->getTargetsDrawn(), game->getTargetQuota());
        for (int slot = 0; slot < GameScene::kSlots; ++slot) {
            // A slot whose target is still listed must keep its order number; slots that were
            // empty or have just been completed may take a new one.
            if (stillListed(game, slotsBefore[slot])) {
                EXPECT_EQ(game->getSlotTarget(slot), slotsBefore[slot]) << "only empty slots fill";
            }
        }
        std::size_t freshPanels = 0;
        for (FindThis* panel : h.findAll<FindThis>()) {
            freshPanels += std::none_of(panelsBefore.begin(), panelsBefore.end(),
                                        [panel](const auto& old) { return old.get() == panel; });
        }
        // A tap shows a new panel exactly when it drew a target. Near the end of the quota a
        // target can be completed with none left to draw, and then no panel may appear.
        EXPECT_EQ(freshPanels > 0, newOnes > 0);
        EXPECT_LE(game->getTargets().size(), 3u);
    }
    EXPECT_TRUE(game->isGameEnded());
    EXPECT_TRUE(engine::Log::contains("game pass: mode 1"));
    EXPECT_EQ(game->getRemainingCount(), 0);
    EXPECT_EQ(game->getTargetsDrawn(), 7);
    EXPECT_EQ(game->getProgressLabel()->getString(), "7-7");
}

TEST_F(GameSceneTapTest, NewTargetsGiveSkillTwoTimeAndTheLastPicturePassesInThatTap) {
    GameScene* game = startGame({.chapter = 1, .level = 1});
    ASSERT_EQ(game->getTargetQuota(), 2);
    ASSERT_EQ(game->getTargets().size(), 1u);
    GameControl* control = game->getControl();
    // Clicks without touches or frames, so time moves only by what the tap itself does. It returns
    // right after the click, which may already have swapped pictures or ended the game.
    auto tapOneTarget = [game] {
        for (PicBox* box : game->getWorld()->getBoxes()) {
            if (matchesTarget(game, box)) {
                game->onPicBoxClick(box);
                return;
            }
        }
        FAIL() << "no picture of a listed target on the field";
    };
    while (game->getTargetsCompleted() == 0) {
        // Read before the tap, as the completed target is then replaced in the list.
        const bool last = game->getTargets()[0]->getCount() == 1;
        const float before = control->getTimeLeft();
        tapOneTarget();
        // From 58 seconds, an ordinary find leaves 58 + 0.5 - 1 = 57.5, and the one that completes
        // the target and draws the next leaves 58 + 4 + 0.5 - 1 = 61.5.
        EXPECT_FLOAT_EQ(control->getTimeLeft(), before + (last ? 5 - 1 : 0) + 0.5f - 1);
    }
    EXPECT_EQ(game->getTargetsDrawn(), 2);
    ASSERT_EQ(game->getTargets().size(), 1u);
    EXPECT_EQ(h.findAll<FindThis>().size(), 1u);
    h.seconds(2);
    EXPECT_TRUE(h.findAll<FindThis>().empty()) << "the panel goes by itself";
    // Both targets of the quota are drawn by now, so even the tap that completes the second one
    // nets only half a second less.
    while (!game->isGameEnded()) {
        const float before = control->getTimeLeft();
        tapOneTarget();
        EXPECT_FLOAT_EQ(control->getTimeLeft(), before + 0.5f - 1) << "no new targets, no bonus";
    }
    EXPECT_TRUE(h.findAll<FindThis>().empty());
    EXPECT_TRUE(engine::Log::contains("game pass: mode 1"));
    EXPECT_EQ(game->getTargetsCompleted(), 2);
}

TEST_F(GameSceneTapTest, EndlessTargetsKeepComingAndFoundPicturesAreTheScore) {
    GameScene* game = startGame({.mode = ModeEndless});
    const int taps = tapTargets(game, [game] { return game->getScore() >= 12; });
    EXPECT_GE(taps, 1);
    // Checked apart from the loop, which also stops when no picture can be tapped, the game ends
    // or the tap limit is reached.
    EXPECT_GE(game->getScore(), 12);
    // The record shown follows the score during play; the game has not ended here.
    EXPECT_EQ(game->getControl()->getRecord(), game->getScore());
    EXPECT_EQ(game->getTargets().size(), 3u) << "endless games always refill";
    // The drawn count stays at 0 in an endless game although its slots have been refilled, so it
    // cannot be used there to tell how many targets came.
    EXPECT_EQ(game->getTargetsDrawn(), 0);
    EXPECT_FALSE(game->isGameEnded());
}
