/*
 * Keeps a text and its style, and turns them into a texture whenever either changes. Creation and
 * the setters all go through one rasterizing step, which replaces the texture and recomputes the
 * content size together. Drawing then only queues a quad for the finished texture, so colour and
 * opacity changes cost no new rasterizing.
 */
#include "engine/render/Label.h"

#include "engine/core/Log.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/TexturePage.h"

namespace engine {

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, {}, TextHAlignment::Left, TextVAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions, TextHAlignment horizontal, TextVAlignment vertical) {
    auto* label = new Label();
    label->autorelease();
    label->setAnchorPoint({0.5f, 0.5f});
    label->text_ = text;
    label->style_ = {fontName, fontSize, dimensions, horizontal, vertical};
    // The label is already autoreleased, so returning null here does not leak it.
    if (!label->rasterize()) {
        Log::write("Label: cannot draw \"%s\" in font \"%s\"", text.c_str(), fontName.c_str());
        return nullptr;
    }
    return label;
}

// Success depends on the font, not on having pixels: an empty image leaves the texture null while
// the label stays usable. Only creation looks at the result; the setters ignore it.
bool Label::rasterize() {
    RasterizedText drawn = rasterizeText(text_, style_);
    // After a lost drawing surface the text is drawn again as it was.
    auto again = [text = text_, style = style_] { return rasterizeText(text, style).image; };
    // The redraw callback holds its own copies of text and style, so it needs neither the label to
    // be alive nor its current values.
    texture_ = drawn.image.empty()
                   ? nullptr
                   : Texture::create(std::move(drawn.image), "label: " + text_, std::move(again));
    TexturePage::place(texture_.get());
    Size size = style_.dimensions;
    // Each axis falls back on its own: a box of 200 x 0 around text drawn 180 x 40 gives a content
    // size of 200 x 40.
    if (texture_ && size.width <= 0) size.width = texture_->contentSize().width;
    if (texture_ && size.height <= 0) size.height = texture_->contentSize().height;
    setContentSize(size);
    return drawn.fontFound;
}

void Label::setString(const std::string& text) {
    // Setting the same string again, as a counter might each frame, keeps the current texture.
    if (text == text_) return;
    text_ = text;
    rasterize();
}

void Label::setFontName(const std::string& fontName) {
    style_.fontName = fontName;
    rasterize();
}

void Label::setFontSize(float fontSize) {
    style_.fontSize = fontSize;
    rasterize();
}

void Label::setDimensions(const Size& dimensions) {
    style_.dimensions = dimensions;
    rasterize();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    style_.horizontal = alignment;
    rasterize();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    style_.vertical = alignment;
    rasterize();
}

void Label::draw(RenderQueue& queue, const AffineTransform& nodeToWorld, uint8_t displayedOpacity) {
    if (!texture_) return;
    queue.add(texture_.get(), makeQuad(nodeToWorld, {{}, texture_->contentSize()}, {},
                                       tint(getColor(), displayedOpacity)));
}

}  // namespace engine
