#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/ui/Menu.h"

// The frame the level-up and task pop-ups share: a card that slides in from the left over a
// darkened screen, waits for OK, grants its reward at the press and slides out to the right,
// then removes itself and calls its owner back.
class PopUpCard : public engine::Node {
public:
    // Called once the card has left and the pop-up has removed itself.
    void setOkCallback(std::function<void()> callback) { okCallback = std::move(callback); }
    // The OK button's handler: grants at once, then slides the card out (once).
    void OKBtnClick(engine::MenuItem* sender);
    // The end of the slide out: the pop-up goes and its owner is called.
    void finishMoveToRight();

    // The card picture; every other part is its child.
    [[nodiscard]] engine::Sprite* getCard() const { return card.get(); }
    // The dark shade covering the screen.
    [[nodiscard]] engine::LayerColor* getShade() const { return shade.get(); }
    // The OK button.
    [[nodiscard]] engine::MenuItem* getOkButton() const { return okButton; }
    // Whether OK has been pressed.
    [[nodiscard]] bool isGranted() const { return granted; }

protected:
    PopUpCard() = default;
    // Builds the shade, the card of `picture` at `scale` out of sight on the left with its OK
    // button at height `okY`, and starts the slide in; false when the card cannot be loaded.
    bool initCard(const std::string& picture, float scale, float okY);
    // What OK gives, before the card leaves.
    virtual void grant() = 0;
    // What follows the slide in.
    virtual void arrived() {}

    float cardWidth = 0;
    float cardHeight = 0;

private:
    engine::RefPtr<engine::LayerColor> shade;
    engine::RefPtr<engine::Sprite> card;
    engine::RefPtr<engine::Menu> okMenu;
    engine::MenuItem* okButton = nullptr;
    std::function<void()> okCallback;
    bool granted = false;
};

// A label of `text` in the game's font at `size` and `colour`, centred at (`x`, `y`) on `parent`.
engine::Label* addCardLabel(engine::Node* parent, const std::string& text, float size,
                            engine::Color3B colour, float x, float y);
