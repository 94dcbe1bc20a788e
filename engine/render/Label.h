#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// A node showing a text, rasterised by SDL_ttf into a texture that is kept until the text or
// its layout changes (and rasterised again if the drawing surface is lost). Its content size is the
// box dimensions when they are given, else the size of the drawn text; it is known headless.
// Centred on its position by default.
class Label : public Node {
public:
    // A label of `text` in `fontName` at `fontSize`; null with a log line when the font
    // cannot be opened.
    [[nodiscard]] static Label* create(const std::string& text, const std::string& fontName,
                                       float fontSize);
    // A label laid out in a box of `dimensions`, wrapped to its width and aligned in it.
    [[nodiscard]] static Label* create(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions,
                                       TextHAlignment horizontal,
                                       TextVAlignment vertical = TextVAlignment::Top);

    // Shows `text` (UTF-8; '\n' starts a line).
    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    [[nodiscard]] const std::string& getFontName() const { return style_.fontName; }
    void setFontSize(float fontSize);
    [[nodiscard]] float getFontSize() const { return style_.fontSize; }
    // The box the text wraps and aligns in; zero for the text's own size.
    void setDimensions(const Size& dimensions);
    [[nodiscard]] const Size& getDimensions() const { return style_.dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    [[nodiscard]] TextHAlignment getHorizontalAlignment() const { return style_.horizontal; }
    void setVerticalAlignment(TextVAlignment alignment);
    [[nodiscard]] TextVAlignment getVerticalAlignment() const { return style_.vertical; }
    // The texture holding the drawn text, or null for an empty text.
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld,
              uint8_t displayedOpacity) override;

protected:
    Label() = default;

private:
    // Draws the text again; false when the font could not be used.
    bool rasterize();

    std::string text_;
    TextStyle style_;
    RefPtr<Texture> texture_;
};

}  // namespace engine
