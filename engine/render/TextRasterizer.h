#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

// Where lines sit across a label's box.
enum class TextHAlignment { Left, Center, Right };
// Where the block of lines sits up and down a label's box.
enum class TextVAlignment { Top, Center, Bottom };

// How a label's text is laid out.
struct TextStyle {
    std::string fontName;
    float fontSize = 12;
    // Box the text wraps and aligns in; zero for one unwrapped block as large as the text.
    Size dimensions;
    TextHAlignment horizontal = TextHAlignment::Left;
    TextVAlignment vertical = TextVAlignment::Top;
};

// White text with coverage in alpha (the label tints it), and whether the font could be used.
struct RasterizedText {
    bool fontFound = false;
    Image image;
};

// Width in pixels of `text` drawn on one line in the style's font and size, without drawing
// it; 0 when the font cannot be used.
[[nodiscard]] int measureLineWidth(const std::string& text, const TextStyle& style);

// Lays out and draws `text` (UTF-8, '\n' breaks lines) with SDL_ttf; needs no display.
[[nodiscard]] RasterizedText rasterizeText(const std::string& text, const TextStyle& style);

}  // namespace engine
