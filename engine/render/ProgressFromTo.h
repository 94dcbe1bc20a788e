#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ProgressTimer;

// Moves a progress timer's percentage from one value to another over a duration.
class ProgressFromTo : public FiniteTimeAction {
public:
    // From `fromPercentage` to `toPercentage` (0 to 100) in `duration` seconds.
    [[nodiscard]] static ProgressFromTo* create(float duration, float fromPercentage,
                                                float toPercentage);
    // Logs and does nothing on a target that is not a progress timer.
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    // The same run from the end value back to the start value.
    [[nodiscard]] ProgressFromTo* reverse() const override;

private:
    ProgressFromTo(float duration, float from, float to);

    float from_;
    float to_;
    ProgressTimer* timer_ = nullptr;
};

}  // namespace engine
