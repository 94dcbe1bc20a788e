#pragma once

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

// The card that tells the player what to look for: up to three lines of targets (or the coin
// level's instruction) that grow in, then stay until hidden or leave by themselves.
class FindThis : public engine::Node {
public:
    // Most lines shown at once.
    static constexpr std::size_t kMaxLines = 3;

    // A new autoreleased panel with its card; the creator positions and adds it.
    static FindThis* create();

    // Shows the first three lines (in a coin level the instruction instead); with `autoHide`
    // the panel leaves by itself after about 1.3 s.
    void showThings(const std::vector<std::string>& lines, bool autoHide);
    // Shows the coin level's instruction; `lines` is not read.
    void showCoinThingsText(const std::vector<std::string>& lines, bool autoHide);
    // Slides the panel down out of the centre and removes it.
    void hide();

    // The scale the panel grows to (0.8 unless the rules set another).
    [[nodiscard]] float getTargetScale() const { return targetScale; }
    void setTargetScale(float scale) { targetScale = scale; }
    // The card sprite.
    [[nodiscard]] engine::Sprite* getCard() const { return card.get(); }
    // The text on the card, once something was shown.
    [[nodiscard]] engine::Label* getText() const { return text.get(); }

private:
    FindThis() = default;
    bool initPanel();
    // Puts the text at the card's middle, a little low.
    void placeText();
    // Grows the panel in, then wobbles and stays, or waits and hides.
    void animate(bool autoHide);

    engine::RefPtr<engine::Sprite> card;
    engine::RefPtr<engine::Label> text;
    float targetScale = 0.8f;
};
