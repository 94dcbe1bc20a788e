#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {
class Texture;
}

// The strip between the two halves of a versus match: both players' portraits, names and the
// running score, the left player's at the top.
class GamePKMiddle : public engine::Node {
public:
    // A new autoreleased panel with its frame, empty labels and empty portraits.
    static GamePKMiddle* create();

    // Shows each player's portrait (the whole picture) and name.
    void setPlayInfo(engine::Texture* left, const std::string& leftName, engine::Texture* right,
                     const std::string& rightName);
    // Shows the running score.
    void setScore(int left, int right);

    // The labels and portraits, left player first.
    [[nodiscard]] engine::Label* getLeftScoreLabel() const { return leftScore.get(); }
    [[nodiscard]] engine::Label* getRightScoreLabel() const { return rightScore.get(); }
    [[nodiscard]] engine::Sprite* getLeftPortrait() const { return leftPortrait.get(); }
    [[nodiscard]] engine::Sprite* getRightPortrait() const { return rightPortrait.get(); }
    [[nodiscard]] engine::Label* getLeftNameLabel() const { return leftName.get(); }
    [[nodiscard]] engine::Label* getRightNameLabel() const { return rightName.get(); }

private:
    GamePKMiddle() = default;
    bool initPanel();

    engine::RefPtr<engine::Label> leftScore;
    engine::RefPtr<engine::Label> rightScore;
    engine::RefPtr<engine::Sprite> leftPortrait;
    engine::RefPtr<engine::Sprite> rightPortrait;
    engine::RefPtr<engine::Label> leftName;
    engine::RefPtr<engine::Label> rightName;
};
