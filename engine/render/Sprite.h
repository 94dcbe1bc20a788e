#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// A node that shows a rectangle of a texture at its content size, centred on its position by
// default (anchor 0.5, 0.5). Its colour tints the picture and its opacity fades it.
class Sprite : public Node {
public:
    // A sprite with no picture (draws nothing until it gets one).
    [[nodiscard]] static Sprite* create();
    // A sprite of the whole picture `file` from the shared texture cache; null with a log line
    // when the picture is missing or broken.
    [[nodiscard]] static Sprite* create(const std::string& file);
    // A sprite of the rectangle `rect` (pixels, origin top left) of the picture `file`.
    [[nodiscard]] static Sprite* create(const std::string& file, const Rect& rect);
    // A sprite of the whole `texture`; null with a log line when there is none.
    [[nodiscard]] static Sprite* createWithTexture(Texture* texture);
    // A sprite of the rectangle `rect` of `texture`.
    [[nodiscard]] static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    // A sprite showing `frame`; null with a log line when there is none.
    [[nodiscard]] static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    // Shows the whole of `texture`; null shows nothing.
    void setTexture(Texture* texture);
    // The texture shown, or null.
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    // Shows `rect` (pixels, origin top left) of the current texture; sets the content size.
    void setTextureRect(const Rect& rect);
    // The rectangle of the texture shown.
    [[nodiscard]] const Rect& getTextureRect() const { return rect_; }
    // Shows `frame`'s texture and rectangle; ignored (with a log line) for null.
    void setSpriteFrame(SpriteFrame* frame);
    // Whether the sprite now shows exactly `frame`.
    [[nodiscard]] bool isFrameDisplayed(const SpriteFrame* frame) const;
    // A frame of what the sprite shows now.
    [[nodiscard]] SpriteFrame* getSpriteFrame() const;
    // Mirrors the picture left to right.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    [[nodiscard]] bool isFlippedX() const { return flippedX_; }
    // Mirrors the picture top to bottom.
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    [[nodiscard]] bool isFlippedY() const { return flippedY_; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld,
              uint8_t displayedOpacity) override;

protected:
    Sprite();

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
