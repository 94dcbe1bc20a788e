/*
 * Packs small pictures into shared pages and gives backends the padded pixels to write into them.
 * A picture is offered to the pages in the order they were opened, and the first with room keeps
 * it; a new page is opened when none has. The place noted in a picture is that of its own pixels,
 * while the packer deals in rectangles with the border included, so each exchange between the two
 * adds or subtracts `kPadding`. Pages hold bare pointers to their pictures, so a picture must be
 * removed before it is destroyed.
 */
#include "engine/render/TexturePage.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace engine {
namespace {

// Every page, in the order they were opened; never destroyed, as pictures may still go while
// the process ends.
std::vector<RefPtr<TexturePage>>& pages() {
    static auto* all = new std::vector<RefPtr<TexturePage>>();
    return *all;
}

// What a backend keeps for a picture once it has written it into its copy of the page.
class WrittenIntoPage : public DeviceTexture {};

}  // namespace

// Needs an image of at least one row and one column, since edge pixels are read from it. A 3 x 2
// image with a padding of 1 becomes 5 x 4.
Image withRepeatedEdges(const Image& image, int padding) {
    Image padded;
    padded.width = image.width + 2 * padding;
    padded.height = image.height + 2 * padding;
    padded.rgba.resize(static_cast<size_t>(padded.width) * padded.height * 4);
    for (int y = 0; y < padded.height; ++y) {
        // Rows outside the image take the nearest real one: with 2 rows and a padding of 1, output
        // rows 0 to 3 read rows 0, 0, 1 and 1.
        const int fromY = std::clamp(y - padding, 0, image.height - 1);
        const uint8_t* row = image.rgba.data() + static_cast<size_t>(fromY) * image.width * 4;
        uint8_t* out = padded.rgba.data() + static_cast<size_t>(y) * padded.width * 4;
        for (int x = 0; x < padding; ++x) {
            std::memcpy(out + x * 4, row, 4);
            std::memcpy(out + (padding + image.width + x) * 4, row + (image.width - 1) * 4, 4);
        }
        std::memcpy(out + padding * 4, row, static_cast<size_t>(image.width) * 4);
    }
    return padded;
}

TexturePage::TexturePage()
    : texture_(
          Texture::createPage(kSize, kSize, "texture page " + std::to_string(pages().size() + 1))),
      packer_(kSize, kSize) {}

void TexturePage::place(Texture* texture) {
    // The limit is inclusive: a side of 512 is packed, one of 513 is not. A picture already in a
    // page is left where it is.
    if (!texture || texture->pagePlace().page || texture->pixelsWide() > kLargestPicture ||
        texture->pixelsHigh() > kLargestPicture)
        return;
    for (const RefPtr<TexturePage>& page : pages()) {
        if (page->tryToPlace(texture)) return;
    }
    auto* opened = new TexturePage();
    pages().emplace_back(opened);
    // Gives up the reference from `new`; the list's own reference keeps the page.
    opened->release();
    opened->tryToPlace(texture);
}

bool TexturePage::tryToPlace(Texture* picture) {
    // A 30 x 20 picture asks for 32 x 22; if that rectangle starts at (0, 0), the picture is
    // placed at (1, 1).
    const auto place = packer_.allocate(picture->pixelsWide() + 2 * kPadding,
                                        picture->pixelsHigh() + 2 * kPadding);
    if (!place) return false;
    pictures_.push_back(picture);
    picture->placeInPage(this, place->x + kPadding, place->y + kPadding);
    return true;
}

void TexturePage::remove(Texture* picture) {
    const Texture::PagePlace& place = picture->pagePlace();
    // Rebuilds the corner and width that `tryToPlace` had from the packer, so the picture must
    // still have its place and size here.
    packer_.release({place.x - kPadding, place.y - kPadding}, picture->pixelsWide() + 2 * kPadding);
    std::erase(pictures_, picture);
    if (pictures_.empty() && pages().size() > 1) {
        // The list may hold the last reference to this page, so no member may be used after this.
        std::erase_if(pages(),
                      [this](const RefPtr<TexturePage>& page) { return page.get() == this; });
    }
}

TexturePage* TexturePage::ofTexture(const Texture* texture) {
    if (!texture || !texture->isPage()) return nullptr;
    auto page = std::find_if(pages().begin(), pages().end(),
                             [texture](const auto& p) { return p->texture() == texture; });
    return page == pages().end() ? nullptr : page->get();
}

void TexturePage::writeNewPictures(Texture* texture, const void* owner, const PixelWriter& write) {
    TexturePage* page = ofTexture(texture);
    if (!page) return;
    for (Texture* picture : page->pictures_) {
        // A device texture for this owner is the mark that the picture is already written.
        if (picture->deviceTexture(owner)) continue;
        const Image& pixels = picture->pixelsToUpload();
        // A picture without pixels is not marked, so the next call tries it again; the same goes
        // for one whose write is refused below.
        if (pixels.empty()) continue;
        const Texture::PagePlace& place = picture->pagePlace();
        if (write(withRepeatedEdges(pixels, kPadding), place.x - kPadding, place.y - kPadding))
            picture->setDeviceTexture(owner, std::make_unique<WrittenIntoPage>());
    }
}

Texture* TexturePage::pictureAt(const Texture* texture, float u, float v) {
    TexturePage* page = ofTexture(texture);
    if (!page) return nullptr;
    for (Texture* picture : page->pictures_) {
        const Texture::PagePlace& place = picture->pagePlace();
        // Both ends are inclusive, yet neighbours do not overlap, as their borders lie between
        // them.
        if (u >= place.left && u <= place.left + place.uScale && v >= place.top &&
            v <= place.top + place.vScale)
            return picture;
    }
    return nullptr;
}

size_t TexturePage::pageCount() {
    return pages().size();
}

}  // namespace engine
