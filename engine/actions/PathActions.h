#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

// Moves the node along a Catmull-Rom curve through control points given relative to where the
// node is when the action starts; each stretch between two points takes the same time.
class CatmullRomBy : public FiniteTimeAction {
public:
    // nullptr (with a log line) without points.
    static CatmullRomBy* create(float duration, std::vector<Vec2> points);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    // The same curve travelled from its end back to its start.
    [[nodiscard]] CatmullRomBy* reverse() const override;

    // The curve's control points as given.
    [[nodiscard]] const std::vector<Vec2>& getPoints() const { return points_; }

protected:
    CatmullRomBy(float duration, std::vector<Vec2> points)
        : FiniteTimeAction(duration), points_(std::move(points)) {}
    std::vector<Vec2> points_;
    Vec2 origin_;
};

// Moves the node along a Catmull-Rom curve through control points in its parent's units.
class CatmullRomTo : public CatmullRomBy {
public:
    // nullptr (with a log line) without points.
    static CatmullRomTo* create(float duration, std::vector<Vec2> points);
    void startWithTarget(Node* target) override;
    [[nodiscard]] CatmullRomBy* reverse() const override;

private:
    CatmullRomTo(float duration, std::vector<Vec2> points)
        : CatmullRomBy(duration, std::move(points)) {}
};

// The point at `t` (0 to 1) between `p1` and `p2` of the Catmull-Rom curve with neighbours
// `p0` and `p3`.
[[nodiscard]] Vec2 catmullRomPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t);

}  // namespace engine
