#include "engine/render/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/FontRegistry.h"
#include "engine/services/FontLibrary.h"

namespace engine {
namespace {

// SDL_ttf's functions; only called once a font was opened with them.
const FontFunctions& ttf() {
    return FontLibrary::shared().functions();
}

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

// The code point of the UTF-8 character at `at`, and the byte after it.
std::pair<char32_t, std::size_t> decodeAt(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    std::size_t next = at + 1;
    for (; next < text.size() && next < at + length; ++next) {
        code = (code << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
    }
    return {code, next};
}

// Punctuation that may not begin a line, and punctuation that may not end one.
bool closesText(char32_t c) {
    constexpr std::u32string_view closing = U"，。！？、；：）》」』】〕…,.!?;:)]}%";
    return closing.find(c) != std::u32string_view::npos;
}
bool opensText(char32_t c) {
    constexpr std::u32string_view opening = U"（《「『【〔([{";
    return opening.find(c) != std::u32string_view::npos;
}
// Characters written without spaces, between which a line may break.
bool isIdeographic(char32_t c) {
    return c >= 0x2E80;
}

int widthOf(TTF_Font* font, const std::string& text) {
    int width = 0;
    ttf().TTF_SizeUTF8(font, text.c_str(), &width, nullptr);
    return width;
}

// One paragraph broken into lines no wider than `width` where it can be: at spaces and between
// ideographic characters, never before closing or after opening punctuation, so that no line
// starts with a lone comma.
std::string wrapParagraph(TTF_Font* font, const std::string& paragraph, int width) {
    std::string wrapped;
    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;
    char32_t previous = 0;
    for (std::size_t at = 0; at < paragraph.size();) {
        const auto [code, next] = decodeAt(paragraph, at);
        const bool mayBreak = at > lineStart && !closesText(code) && !opensText(previous) &&
                              (previous == U' ' || isIdeographic(code) || isIdeographic(previous));
        if (mayBreak) lastBreak = at;
        if (code != U' ' && at > lineStart &&
            widthOf(font, paragraph.substr(lineStart, next - lineStart)) > width) {
            // A word longer than the line is cut where it overflows.
            const std::size_t cut = lastBreak > lineStart ? lastBreak : at;
            std::string line = paragraph.substr(lineStart, cut - lineStart);
            line.erase(line.find_last_not_of(' ') + 1);
            wrapped += line + "\n";
            lineStart = cut;
            while (lineStart < paragraph.size() && paragraph[lineStart] == ' ') ++lineStart;
        }
        previous = code;
        at = next;
    }
    return wrapped + paragraph.substr(lineStart);
}

// `text` with its lines broken to fit `width`; unchanged without a width. The font then only
// breaks lines at the line breaks: its own wrapping measures differently and would break a
// line that fits once more.
std::string wrapText(TTF_Font* font, const std::string& text, int width) {
    if (width <= 0) return text;
    std::string wrapped;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        wrapped += wrapParagraph(font, text.substr(start, end - start), width) + "\n";
    }
    return wrapped + wrapParagraph(font, text.substr(start), width);
}

TTF_Font* fontOf(const TextStyle& style) {
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    return FontRegistry::getInstance().font(style.fontName, pixelSize);
}

}  // namespace

int measureLineWidth(const std::string& text, const TextStyle& style) {
    TTF_Font* font = fontOf(style);
    return font ? widthOf(font, text) : 0;
}

RasterizedText rasterizeText(const std::string& text, const TextStyle& style) {
    RasterizedText result;
    TTF_Font* font = fontOf(style);
    if (!font) return result;
    result.fontFound = true;
    if (text.empty()) return result;

    const int boxWidth = static_cast<int>(std::ceil(style.dimensions.width));
    const int boxHeight = static_cast<int>(std::ceil(style.dimensions.height));
    ttf().TTF_SetFontWrappedAlign(font, wrappedAlign(style.horizontal));
    SDL_Surface* drawn = ttf().TTF_RenderUTF8_Blended_Wrapped(
        font, wrapText(font, text, boxWidth).c_str(), {255, 255, 255, 255}, 0);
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
