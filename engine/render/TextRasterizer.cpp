#include "engine/render/TextRasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontRegistry.h"

namespace engine {
namespace {

int wrappedAlign(TextHAlignment alignment) {
    switch (alignment) {
        case TextHAlignment::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextHAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextHAlignment::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// Offset of a span of `inner` units inside `outer` for a start, centre or end alignment.
int alignedOffset(int outer, int inner, int where) {
    return where == 0 ? 0 : where == 1 ? (outer - inner) / 2 : outer - inner;
}

// Copies the text surface into a box-sized RGBA image at (left, top), cropping what overflows.
void blit(const SDL_Surface* text, Image& box, int left, int top) {
    for (int y = 0; y < text->h; ++y) {
        const int boxY = top + y;
        if (boxY < 0 || boxY >= box.height) continue;
        const auto* row = reinterpret_cast<const uint8_t*>(text->pixels) + y * text->pitch;
        for (int x = 0; x < text->w; ++x) {
            const int boxX = left + x;
            if (boxX < 0 || boxX >= box.width) continue;
            uint8_t* out = &box.rgba[(static_cast<size_t>(boxY) * box.width + boxX) * 4];
            std::copy_n(row + x * 4, 4, out);
        }
    }
}

}  // namespace

RasterizedText rasterizeText(const std::string& text, const TextStyle& style) {
    RasterizedText result;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    TTF_Font* font = FontRegistry::getInstance().font(style.fontName, pixelSize);
    if (!font) return result;
    result.fontFound = true;
    if (text.empty()) return result;

    const int boxWidth = static_cast<int>(std::ceil(style.dimensions.width));
    const int boxHeight = static_cast<int>(std::ceil(style.dimensions.height));
    TTF_SetFontWrappedAlign(font, wrappedAlign(style.horizontal));
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, boxWidth);
    SDL_Surface* rgba =
        drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    SDL_FreeSurface(drawn);
    if (!rgba) return result;

    Image& box = result.image;
    box.width = boxWidth > 0 ? boxWidth : rgba->w;
    box.height = boxHeight > 0 ? boxHeight : rgba->h;
    box.rgba.assign(static_cast<size_t>(box.width) * box.height * 4, 0);
    const int left = alignedOffset(box.width, rgba->w, static_cast<int>(style.horizontal));
    const int top = alignedOffset(box.height, rgba->h, static_cast<int>(style.vertical));
    blit(rgba, box, left, top);
    SDL_FreeSurface(rgba);
    return result;
}

}  // namespace engine
