#pragma once

#include "CoverLayer.h"

// The short cover shown over the running scene when the game returns from the background:
// only the loading picture.
class QXLMinLoadingLayer : public CoverLayer {
public:
    // A new autoreleased cover; its content is built when it enters the screen.
    static QXLMinLoadingLayer* create();

    void onEnter() override;
};
