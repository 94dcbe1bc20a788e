#pragma once

#include "CoverLayer.h"

// The loading cover of the game start and the versus match: the loading picture with one
// random tip from "data/tips.txt".
class QXLLoadingLayer : public CoverLayer {
public:
    // Tag of the tip label.
    static constexpr int kTipTag = 2;

    // A new autoreleased cover; its content is built when it enters the screen.
    static QXLLoadingLayer* create();

    void onEnter() override;
};
