#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"

// A skill's level as a row of six stars, lit from the left; the stars never react to touches.
class SkillStar : public engine::Layer {
public:
    // Number of stars, the highest skill level.
    static constexpr int kStarCount = 6;

    // A new autoreleased row of unlit stars, or null if its pictures cannot be loaded.
    static SkillStar* create();

    // Lights stars 1 to `level` (0 to 6) and leaves the others unlit.
    void setSkillLevel(int level);
    // Number of lit stars.
    [[nodiscard]] int litStars() const;

private:
    SkillStar() = default;
    bool init() override;

    engine::RefPtr<engine::Menu> stars_;
};
