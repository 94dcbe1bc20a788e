/*
 * Walks a scripted player from screen to screen. Each method waits for the screen it needs, looks
 * up its buttons by type or tag in the settled scene, taps them through the recorder, and hands
 * the first thing missing to fail. No node pointer is carried from one method to the next; the
 * shared state is the recorder, which holds the script, and the error text. The methods must be
 * called in the order of the screens, because each begins where the one before it stopped.
 */
#include "PlayerSteps.h"

#include "Scene/GameFinish.h"
#include "Scene/GameReadyLayer.h"
#include "Scene/GameScene.h"
#include "Scene/LookingForItem.h"
#include "Scene/PopUpCard.h"
#include "Scene/SceneReady.h"
#include "TapPlanner.h"
#include "components/MenuItemButton.h"
#include "components/MenuPage.h"
#include "level/BigLevelLayer.h"
#include "level/SmallLevel.h"
#include "menus/HelpLayer.h"
#include "menus/QXLGameStartScene.h"
#include "pic/PicWorld.h"
#include "player/UserData.h"

namespace recorder {
namespace {

// How long a screen may take to come, in seconds of game time.
constexpr double kScreenSeconds = 10;
// A pause on each screen reached, so that a person watching the replay sees it.
constexpr double kLook = 1;
// Taps of one game before it counts as lost.
constexpr int kMostTaps = 400;

// The listed targets as "kind x count, ...".
std::string targetsOf(const GameScene* game) {
    // The text also serves playGame as a way to notice change: when a kind or a count differs from
    // the last round, the string differs too.
    std::string text;
    for (const auto& target : game->getTargets()) {
        if (!text.empty()) text += ", ";
        text += target->getKindName() + " x " + std::to_string(target->getCount());
    }
    return text;
}

// The pop-up card that waits for its OK, or null.
PopUpCard* openPopUp() {
    // A granted card is passed over even if it is still in the scene, so a caller that loops moves
    // on to the next card instead of tapping the same one again.
    for (PopUpCard* card : findAll<PopUpCard>()) {
        if (!card->isGranted() && card->getOkButton()) return card;
    }
    return nullptr;
}

}  // namespace

bool PlayerSteps::startScreenToMap() {
    recorder_.comment("the start screen after the logo: single game");
    QXLGameStartScene* start = nullptr;
    // The condition stores what it finds, so the returned bool is not needed: start holds the
    // result of the last look and is still null after a timeout.
    recorder_.waitUntil([&] { return (start = find<QXLGameStartScene>()) != nullptr; },
                        kScreenSeconds);
    // Takes the first button in depth first order as single game, so a button placed ahead of it
    // on that screen would be tapped instead.
    MenuItemButton* single = start ? find<MenuItemButton>(start) : nullptr;
    if (!single) return fail("the start screen's single game button");
    recorder_.wait(kLook);
    if (!recorder_.tapWhenSettled(single)) return fail("the single game button keeps moving");

    recorder_.comment("chapter selection: the centred card");
    if (!recorder_.waitUntil([] { return find<BigLevelLayer>() != nullptr; }, kScreenSeconds)) {
        return fail("chapter selection");
    }
    recorder_.wait(kLook);
    MenuPage* cards = find<MenuPage>();
    engine::MenuItem* centred = cards ? cards->getCenterItem() : nullptr;
    // A card's tag is its chapter number. With chapter 2 current and card 1 in the middle, the
    // step stops here rather than entering the wrong chapter.
    if (!centred || centred->getTag() != UserData::getInstance()->getBigLevel()) {
        return fail("the current chapter's card in the middle of chapter selection");
    }
    // The carousel takes touches in a band that the lower part of the centred card lies in.
    if (!recorder_.tapWhenSettled(centred, {0.5f, 0.25f})) {
        return fail("the chapter card keeps moving");
    }
    return true;
}

bool PlayerSteps::mapToGameStart() {
    recorder_.comment("the level map: the walk to level " +
                      std::to_string(UserData::getInstance()->getSmallLevel()) +
                      ", then the task offer's OK when there is one");
    if (!recorder_.waitUntil([] { return find<SmallLevel>() != nullptr; }, kScreenSeconds)) {
        return fail("the level map");
    }
    // The map leads either to a task offer or straight to the game start, so either one ends the
    // wait. The limit adds the walk's own length to the usual time. A timeout is not handled here,
    // as the wait for SceneReady below reports it.
    recorder_.waitUntil([] { return openPopUp() || find<SceneReady>(); },
                        SmallLevel::kWalkSeconds + kScreenSeconds);
    if (PopUpCard* offer = openPopUp()) {
        if (!recorder_.tapWhenSettled(offer->getOkButton())) return fail("the task offer");
    }
    if (!recorder_.waitUntil([] { return find<SceneReady>() != nullptr; }, kScreenSeconds)) {
        return fail("the game start after the level map");
    }
    return true;
}

bool PlayerSteps::playGame() {
    recorder_.comment("the game start: continue, then the 3-2-1 countdown");
    SceneReady* ready = nullptr;
    // The scene can be there before its ready layer is, so both are waited for.
    recorder_.waitUntil(
        [&] { return (ready = find<SceneReady>()) != nullptr && ready->getReadyLayer(); },
        kScreenSeconds);
    if (!ready || !ready->getReadyLayer()) return fail("the game start's ready layer");
    // The lookup gives a plain pointer. This reference keeps the scene alive while the frames
    // below pass, since the countdown wait goes on asking it for its ready layer.
    const engine::RefPtr<SceneReady> keepReady(ready);
    recorder_.wait(kLook);
    const auto& buttons = ready->getReadyLayer()->getMenu()->getChildren();
    // Continue is the last child of the menu. The empty check has to come first, because back() on
    // an empty list is undefined.
    if (buttons.empty() || !recorder_.tapWhenSettled(buttons.back().get())) {
        return fail("the ready layer's continue button");
    }
    engine::RefPtr<GameScene> game(ready->getGame());
    // The ready layer going away marks the end of the countdown.
    if (!game || !recorder_.waitUntil([&] { return !ready->getReadyLayer(); }, kScreenSeconds)) {
        return fail("the end of the countdown");
    }
    // Finding no help layer is no failure: only a first game shows it.
    if (const engine::RefPtr<HelpLayer> help(find<HelpLayer>()); help) {
        recorder_.comment("a first game: the help pages paged through, then the finished task");
        for (int page = 1; page <= HelpLayer::kPageCount; ++page) {
            // The forward button is looked up afresh for every page, so no pointer is kept from
            // the page before.
            engine::Node* forward = findByTag(help.get(), HelpLayer::kForwardTag);
            if (!forward || !recorder_.tapWhenSettled(forward)) return fail("the help pages");
        }
        // The task card is optional, so a wait that ends without one is simply passed by.
        recorder_.waitUntil([] { return openPopUp() != nullptr; }, kLook);
        if (PopUpCard* task = openPopUp()) {
            if (!recorder_.tapWhenSettled(task->getOkButton())) return fail("the finished task");
        }
    }
    if (!recorder_.waitUntil([&] { return game->getWorld()->isTouchEnabled(); }, kScreenSeconds)) {
        return fail("the start of the game");
    }

    // Every drag, wait and tap the planner makes goes through perform, so it is both played and
    // kept in the script.
    const TapPlanner planner([this](const std::string& line) { recorder_.perform(line); });
    // The lambda holds a plain pointer, which stays valid because the game reference above
    // outlives it.
    const auto wanted = [g = game.get()](PicBox* box) { return TapPlanner::matchesTarget(g, box); };
    std::string listed;
    // The limit ends a game in which taps stop bringing it closer to its end. The check after the
    // loop tells that exit from a finished game.
    for (int taps = 0; !game->isGameEnded() && taps < kMostTaps; ++taps) {
        // The list starts out empty, so the first round writes a comment line; later rounds write
        // one only when the targets have changed.
        if (targetsOf(game.get()) != listed) {
            listed = targetsOf(game.get());
            recorder_.comment("looking for " + listed);
        }
        if (!planner.tapPicture(game.get(), wanted)) return fail("a picture of " + listed);
    }
    if (!game->isGameEnded()) return fail("the end of the game");
    return true;
}

bool PlayerSteps::passedResults() {
    recorder_.comment("the results, every pop-up closed by its OK");
    GameFinish* finish = nullptr;
    recorder_.waitUntil([&] { return (finish = find<GameFinish>()) != nullptr; }, kScreenSeconds);
    if (!finish || !finish->isPassed()) return fail("the results of a passed game");
    // Pop-ups may come one after another, so each gets up to a second to appear, and a full second
    // without one ends the loop. The card can be used without a null check because no frame passes
    // between the wait's last look and this one.
    while (recorder_.waitUntil([] { return openPopUp() != nullptr; }, kLook)) {
        if (!recorder_.tapWhenSettled(openPopUp()->getOkButton())) return fail("a pop-up");
    }
    recorder_.wait(kLook);
    return true;
}

bool PlayerSteps::continueToMap() {
    recorder_.comment("continue, to the next level on the map");
    GameFinish* finish = find<GameFinish>();
    if (!finish || !finish->getContinueButton()) return fail("the results' continue button");
    // Returns right after the tap; the wait for the map is left to mapToGameStart.
    return recorder_.tapWhenSettled(finish->getContinueButton()) ||
           fail("the continue button keeps moving");
}

bool PlayerSteps::fail(const std::string& where) {
    // Callers pass a noun phrase: "the level map" becomes "did not reach the level map".
    error_ = "did not reach " + where;
    return false;
}

}  // namespace recorder
