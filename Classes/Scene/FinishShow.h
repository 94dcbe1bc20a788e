#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

// The results panel: on a won game the character, title, experience bar and coins, the stars
// of a normal level lit one by one with the end-of-game coins counted up one phase per star,
// and a tip; on a lost game the failure text with the same profile details.
class FinishShow : public engine::Node {
public:
    // Tags of the three stars, the coin label and the label of the coins still to count.
    static constexpr int kCoinLabelTag = 100;
    static constexpr int kPhaseLabelTag = 101;

    // A new autoreleased empty panel; the creator positions and adds it.
    static FinishShow* create();

    // The won panel: grants the end-of-game coins (value x skill 11) and pops in.
    void showWinFinish(const std::vector<std::string>& lines, bool autoHide, int value);
    // The lost panel; no coins.
    void showOverFinish(const std::vector<std::string>& lines, bool autoHide);
    // Moves the panel down out of the centre and removes it.
    void hide();

    // Starts lighting the stars and counting the coins (normal levels only).
    void showStarLevel();
    // Lights the next star, every half second, until `value` are lit.
    void playStarFlash(float dt);
    // Starts the next coin phase, or ends when there is one per star.
    void addCoinAnimation();
    // The coin label has shrunk: the count of this phase begins.
    void onCoinScaleCallback();
    // One coin of the phase counted, every frame.
    void step(float dt);
    // A burst of stars at the middle of the frame.
    void showExblod();

    [[nodiscard]] engine::Sprite* getFrame() const { return frame.get(); }
    [[nodiscard]] engine::Label* getText() const { return text.get(); }
    [[nodiscard]] engine::Sprite* getStar(int tag) const;
    [[nodiscard]] engine::Label* getCoinLabel() const;
    [[nodiscard]] int getValue() const { return value; }
    // Stars lit so far.
    [[nodiscard]] int getLitStars() const { return nextStar - 1; }
    [[nodiscard]] int getCoinPhase() const { return coinPhase; }
    [[nodiscard]] int getShownCoins() const { return shownCoins; }

private:
    FinishShow() = default;
    // The frame picture with the result text; false when it cannot be loaded.
    bool buildFrame(const std::string& picture, const std::string& lines, float textSize,
                    engine::Color3B colour, engine::Size box, float textY,
                    engine::TextVAlignment vertical);
    // Heights above the frame's middle of the profile's parts, and the tip's width.
    struct ProfileLayout {
        float portraitY, titleY, barY, coinY, coinLabelY, tipWidth, tipY;
    };
    // Character, title, experience bar, coins and tip where `at` says.
    void buildProfile(const ProfileLayout& at);
    // Grows in and wobbles, then runs `then`; or with `autoHide` waits and hides.
    void popIn(bool autoHide, bool lightStars);
    [[nodiscard]] engine::Vec2 centre() const;

    engine::RefPtr<engine::Sprite> frame;
    engine::RefPtr<engine::Label> text;
    std::array<engine::RefPtr<engine::Sprite>, 3> stars;
    float targetScale = 0.8f;
    int value = 0;
    int nextStar = 1;
    int coinPhase = 0;
    int phaseCoins = 0;
    int shownCoins = 0;
};
