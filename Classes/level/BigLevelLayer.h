#pragma once

#include "ExitCCLayer.h"

namespace engine {
class MenuItem;
class Scene;
}  // namespace engine

// Chapter selection: a carousel of eight cards (the endless mode, then chapters 1 to 7) over a
// background, with the centred card's name under it and, for the current chapter, the level
// reached. Locked chapters are greyed. Tapping the centred chapter opens its level map; the
// endless card starts an endless game once the tutorial is done.
class BigLevelLayer : public ExitCCLayer {
public:
    // Tags of the children found again later.
    static constexpr int kStandTag = 1001;
    static constexpr int kStandLightTag = 1002;
    static constexpr int kNameLabelTag = 1003;
    static constexpr int kCardLightTag = 1004;
    static constexpr int kProgressLabelTag = 1101;
    // The welcome note's place in front of everything.
    static constexpr int kNoteZOrder = 102;

    // A plain scene holding a new chapter selection.
    static engine::Scene* scene();
    // A new autoreleased chapter selection, built by `initData`.
    static BigLevelLayer* create();

    // Sets the normal game mode and builds the screen, centred on chapter 1.
    void initData();
    // Shows the name of card `tag`, and the level reached when it is the current chapter.
    void setLevelNameByTag(int tag);
    // A card settled in the middle: its name, or the locked text for a greyed card.
    void itemChangeCallback(engine::MenuItem* item);
    // Opens the level map of the card's chapter; another chapter than the current one starts
    // at its level 1, saved.
    void clickToSmallLevel(engine::MenuItem* card);
    // Starts an endless game from tutorial step 3 on; before that says why not.
    void clickNoLimitMode(engine::MenuItem* card);
    // Back to the start screen.
    void clickBackCallback(engine::MenuItem* button);

    // Welcomes a new player (tutorial step 1) with a note.
    void onEnterTransitionDidFinish() override;
    // Drops every cached texture after leaving.
    void onExit() override;

private:
    BigLevelLayer() = default;
    // Whether the new player's welcome is still to be read: nothing else reacts then.
    [[nodiscard]] static bool isWelcoming();
    void addDecorations();
    void addBackButton();
    void addCarousel();
};
