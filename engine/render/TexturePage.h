#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/PagePacker.h"
#include "engine/render/Texture.h"

namespace engine {

// A shared texture that small pictures and labels' texts are packed into when they are made, so
// that runs of them draw in one call. Each sits in its own rectangle with a border of its edge
// pixels repeated, so that linear filtering at its edge never reads a neighbour. The pictures
// keep their own `Texture` (size, pixels, source); only drawing goes through the page, whose
// device copy a backend makes empty and then writes each picture into, in place. A picture gives
// its rectangle back when it goes; a page left empty goes too, unless it is the last one.
class TexturePage : public Ref {
public:
    // Every GLES2 device offers this size; a game's HUD fits in one page, and a larger page
    // costs resident memory on a software rasteriser.
    static constexpr int kSize = 1024;
    // Pictures larger than this either way keep a texture of their own.
    static constexpr int kLargestPicture = 512;
    // Repeated edge pixels around each picture.
    static constexpr int kPadding = 1;

    // Writes `pixels` into a backend's device copy of a page with their top-left corner at
    // (x, y); false when the device refused.
    using PixelWriter = std::function<bool(const Image& pixels, int x, int y)>;

    // Packs `texture` into a page (opening one when all are full) when it is small enough and
    // in none yet; a larger one keeps drawing from itself.
    static void place(Texture* texture);
    // When `texture` is a page: writes with `write` every picture of it that `owner` has not
    // written into its device copy yet (all of them once the copy is new), and notes them written.
    static void writeNewPictures(Texture* texture, const void* owner, const PixelWriter& write);
    // The picture of the page `texture` whose rectangle holds the texture coordinates (u, v),
    // or null: which picture a quad drawn from a page shows.
    [[nodiscard]] static Texture* pictureAt(const Texture* texture, float u, float v);
    // Number of pages.
    [[nodiscard]] static size_t pageCount();

    // The page's texture, which draws in its pictures' stead.
    [[nodiscard]] Texture* texture() const { return texture_.get(); }
    // Gives back the rectangle of `picture`, which is going.
    void remove(Texture* picture);

private:
    TexturePage();
    ~TexturePage() override = default;
    // The page whose texture is `texture`, or null.
    [[nodiscard]] static TexturePage* ofTexture(const Texture* texture);
    // Puts `picture` in a free rectangle; false when the page has none large enough.
    bool tryToPlace(Texture* picture);

    RefPtr<Texture> texture_;
    PagePacker packer_;
    std::vector<Texture*> pictures_;
};

// `image` with `padding` rows and columns around it repeating its edge pixels (its corners'
// pixels in the corners).
[[nodiscard]] Image withRepeatedEdges(const Image& image, int padding);

}  // namespace engine
