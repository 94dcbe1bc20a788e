#pragma once

#include "engine/scene/Node.h"

class PicWorld;

// What a dirt spot and a smoke cloud share: they live in the field's effect layer, are listed in
// its effects while they exist, and take themselves away when their time is up.
class PicWorldEffect : public engine::Node {
public:
    // Plays the effect for `duration` seconds, then removes it.
    virtual void play(float duration) = 0;
    // Takes the effect out of its field's list and off the effect layer.
    void removeEffect();
    // The field that lists the effect; set when it is shown, cleared when the field goes.
    void setWorld(PicWorld* owner) { world = owner; }

protected:
    PicWorldEffect() = default;
    // Stops the effect node's own actions and removes it after `duration` seconds.
    void removeAfter(float duration);

private:
    PicWorld* world = nullptr;
};
