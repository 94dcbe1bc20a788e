#pragma once

#include "engine/scene/Layer.h"

// The base of the menu screens: the back key asks the host for its exit dialog (the host ends
// the game through `exitApp` when the player confirms); the menu key does nothing.
class ExitCCLayer : public engine::Layer {
public:
    void onBackKey() override;
    void onMenuKey() override {}

protected:
    ExitCCLayer();
};
