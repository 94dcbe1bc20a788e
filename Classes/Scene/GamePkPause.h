#pragma once

#include "Scene/PauseLayer.h"

// The pause dialog of one half of a versus match: the single-player dialog shrunk onto the
// paused half, so the other half plays on; continuing hands the counts back to the half's HUD,
// with any tool bought here.
class GamePkPause : public PauseLayer {
public:
    // A new autoreleased dialog; its counts are empty until `setItemsNumber`.
    static GamePkPause* create();

    // Fits the dialog onto a half `a` high and `b` wide.
    void setSize(float a, float b);
    // Continue: the half gets the counts and goes on, and the dialog goes.
    void cancelMenuItemCallback(engine::MenuItem* sender) override;

private:
    GamePkPause() = default;
};
