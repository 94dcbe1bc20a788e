/*
 * Cuts one rectangle out of the node's content and the matching one out of the sprite's picture,
 * then queues them as a single quad. The setters only clamp and store; the rectangle is worked out
 * anew at each draw. The content size is taken from the sprite once, at construction.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/QuadBuilder.h"

namespace engine {
namespace {

// The shown span of one axis, in fractions: `rate` says whether the axis follows the progress.
std::pair<float, float> shownSpan(float progress, float midpoint, float rate) {
    // A rate of 0 gives length 1 whatever the progress, a rate of 1 the progress itself; rate 0.5
    // at progress 0.4 gives 0.5 + 0.2 = 0.7.
    const float length = 1 - rate + rate * progress;
    // The midpoint divides the hidden remainder between both ends, so the span stays within 0 to
    // 1: length 0.4 at midpoint 0.5 runs from 0.3 to 0.7.
    const float start = midpoint * (1 - length);
    return {start, start + length};
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) {
        Log::write("ProgressTimer: no sprite to show");
        return nullptr;
    }
    auto* timer = new ProgressTimer(sprite);
    timer->autorelease();
    return timer;
}

ProgressTimer::ProgressTimer(Sprite* sprite) : sprite_(sprite) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    changeRate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

Rect ProgressTimer::shownRect() const {
    const float progress = percentage_ / 100;
    const auto [x0, x1] = shownSpan(progress, midpoint_.x, changeRate_.x);
    const auto [y0, y1] = shownSpan(progress, midpoint_.y, changeRate_.y);
    const Size size = getContentSize();
    return {x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height};
}

void ProgressTimer::draw(RenderQueue& queue, const AffineTransform& nodeToWorld,
                         uint8_t displayedOpacity) {
    Texture* texture = sprite_->getTexture();
    const Rect shown = shownRect();
    const Size size = getContentSize();
    // Returning on an empty span also keeps a zero content size out of the divisions below.
    if (!texture || shown.size.width <= 0 || shown.size.height <= 0) return;
    // The picture's rectangle is cut the same way; its y runs downwards.
    const Rect& picture = sprite_->getTextureRect();
    // With the lower 0.4 of the content shown, the cut starts 0.6 of the way down the picture.
    const Rect cut{picture.minX() + shown.minX() / size.width * picture.size.width,
                   picture.minY() + (1 - shown.maxY() / size.height) * picture.size.height,
                   shown.size.width / size.width * picture.size.width,
                   shown.size.height / size.height * picture.size.height};
    const uint8_t opacity = static_cast<uint8_t>(displayedOpacity * sprite_->getOpacity() / 255);
    queue.add(texture, makeQuad(nodeToWorld, shown, texCoordsOf(cut, texture->contentSize()),
                                tint(sprite_->getColor(), opacity)));
}

}  // namespace engine
