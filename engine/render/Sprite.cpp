/*
 * Turns a rectangle of a texture into a tinted, optionally mirrored quad in the render queue. The
 * factories taking a file or a frame end in createWithTexture, and later changes end in
 * setTextureRect, which cuts the rectangle to the texture and makes it the node's content size.
 * Because that cut reads texture_, the texture is stored first wherever both change.
 */
#include "engine/render/Sprite.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// What a creation that got no picture returns.
Sprite* noPicture(const std::string& what) {
    Log::write("Sprite: no picture for %s", what.c_str());
    return nullptr;
}

}  // namespace

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file) {
    Texture* texture = TextureCache::getInstance().addImage(file);
    return texture ? createWithTexture(texture) : noPicture(file);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture* texture = TextureCache::getInstance().addImage(file);
    return texture ? createWithTexture(texture, rect) : noPicture(file);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) return noPicture("a null texture");
    return createWithTexture(texture,
                             {0, 0, texture->contentSize().width, texture->contentSize().height});
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) return noPicture("a null texture");
    Sprite* sprite = create();
    sprite->texture_ = texture;
    sprite->setTextureRect(rect);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return noPicture("a null sprite frame");
    return createWithTexture(frame->getTexture(), frame->getRect());
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    setTextureRect(texture ? Rect{{}, texture->contentSize()} : Rect{});
}

void Sprite::setTextureRect(const Rect& rect) {
    // Without a texture the rectangle is stored uncut. On a 64 x 64 texture, (50, 0, 30, 20) is
    // cut to (50, 0, 14, 20), so the content size becomes 14 x 20.
    rect_ = texture_ ? clampToTexture(*texture_, rect) : rect;
    setContentSize(rect_.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        Log::write("Sprite: setSpriteFrame got no frame");
        return;
    }
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

// Makes a new frame at each call; without a texture, SpriteFrame::create logs and gives null.
SpriteFrame* Sprite::getSpriteFrame() const {
    return SpriteFrame::create(texture_.get(), rect_);
}

void Sprite::draw(RenderQueue& queue, const AffineTransform& nodeToWorld,
                  uint8_t displayedOpacity) {
    // A rectangle lying wholly outside the texture was cut to zero size and ends here too.
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    TexCoords uv = texCoordsOf(rect_, texture_->contentSize());
    // Swapping texture coordinates mirrors the picture while its quad stays put.
    if (flippedX_) std::swap(uv.left, uv.right);
    if (flippedY_) std::swap(uv.top, uv.bottom);
    // The quad spans the content size, not rect_, so a content size set after the rectangle
    // stretches the picture.
    queue.add(texture_.get(), makeQuad(nodeToWorld, {{}, getContentSize()}, uv,
                                       tint(getColor(), displayedOpacity)));
}

}  // namespace engine
