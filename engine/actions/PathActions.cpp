/*
 * Moves a node along a smooth curve through control points. Starting records an origin; each
 * update finds the segment for the progress, blends four neighbouring points and adds the origin.
 * The absolute variant reuses all of this with a zero origin. Both creators refuse an empty list,
 * which update and reverse rely on when they take the last point.
 */
#include "engine/actions/PathActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Whether a curve can be made of `points`; says why not in the log.
bool usable(const std::vector<Vec2>& points) {
    if (points.empty()) Log::write("action: Catmull-Rom curve without points");
    return !points.empty();
}

}  // namespace

Vec2 catmullRomPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    // Hermite blend with the tangents (p2 - p0) / 2 and (p3 - p1) / 2.
    const float t2 = t * t;
    const float t3 = t2 * t;
    // The weights sum to 1. At t = 0 only w1 is non-zero and at t = 1 only w2, so the curve passes
    // through p1 and p2; at t = 0.5 they are -0.0625, 0.5625, 0.5625 and -0.0625.
    const float w0 = 0.5f * (-t3 + 2 * t2 - t);
    const float w1 = 0.5f * (3 * t3 - 5 * t2 + 2);
    const float w2 = 0.5f * (-3 * t3 + 4 * t2 + t);
    const float w3 = 0.5f * (t3 - t2);
    return p0 * w0 + p1 * w1 + p2 * w2 + p3 * w3;
}

CatmullRomBy* CatmullRomBy::create(float duration, std::vector<Vec2> points) {
    if (!usable(points)) return nullptr;
    return autoreleased(new CatmullRomBy(duration, std::move(points)));
}

void CatmullRomBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    origin_ = target->getPosition();
}

void CatmullRomBy::update(float progress) {
    const auto last = static_cast<int>(points_.size()) - 1;
    // Repeats the first or last point where a neighbour would fall outside the list, so end
    // segments still get four points.
    auto at = [&](int i) { return points_[static_cast<std::size_t>(std::clamp(i, 0, last))]; };
    // A single point has no segment to travel, so the node is put there from the first update.
    if (last == 0 || progress >= 1) {
        getTarget()->setPosition(origin_ + points_.back());
        return;
    }
    const float scaled = progress * static_cast<float>(last);
    // With five points, progress 0.6 scales to 2.4: segment 2, t about 0.4. The cap keeps a
    // product that rounds up to 4 in segment 3.
    const int segment = std::min(static_cast<int>(scaled), last - 1);
    const float t = scaled - static_cast<float>(segment);
    const Vec2 point =
        catmullRomPoint(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), t);
    getTarget()->setPosition(origin_ + point);
}

CatmullRomBy* CatmullRomBy::reverse() const {
    // Travelled backwards from the end point, so the points are taken relative to the last one.
    std::vector<Vec2> back(points_.rbegin(), points_.rend());
    const Vec2 end = points_.back();
    // Along one axis, points 0, 5, 8 become 0, -3, -8.
    for (Vec2& point : back) point -= end;
    return create(getDuration(), std::move(back));
}

CatmullRomTo* CatmullRomTo::create(float duration, std::vector<Vec2> points) {
    if (!usable(points)) return nullptr;
    return autoreleased(new CatmullRomTo(duration, std::move(points)));
}

void CatmullRomTo::startWithTarget(Node* target) {
    CatmullRomBy::startWithTarget(target);
    // The points are already absolute, so this undoes the origin the base call has just set.
    origin_ = {0, 0};
}

CatmullRomBy* CatmullRomTo::reverse() const {
    return noReverse();
}

}  // namespace engine
