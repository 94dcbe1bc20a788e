#pragma once

#include "engine/ui/MenuItemSprite.h"

// A starting character on the tutorial screen: its colour face while chosen, its black-and-white
// face (the pressed look) otherwise. A finger on it shows the black-and-white face; lifting
// or sliding off brings back the look of its choice, so only a tap changes what is chosen.
class CharacterButton : public engine::MenuItemSprite {
public:
    // A new autoreleased button for character `id` ("boss/" + id + ".png" and "_bw.png"), not
    // chosen; null when a picture cannot be loaded.
    static CharacterButton* create(int id, Callback callback);

    // Chooses the character or not, and shows the matching face.
    void setChosen(bool chosen);
    [[nodiscard]] bool isChosen() const { return chosen; }

    // The finger left the button: back to the look of its choice.
    void unselected() override;

private:
    CharacterButton() = default;

    bool chosen = false;
};
