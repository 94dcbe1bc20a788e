/*
 * Decodes picture files into Image and turns them into Texture objects, without the cache in
 * between. The tests check the pixel layout, how failures are reported, how long a texture counts
 * as alive, and what happens when a texture must produce its pixels again from its source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "tests/engine/RenderTestSupport.h"

namespace engine {
namespace {

using namespace testing_support;

TEST(TextureImageTest, DecodesPngAndJpegToRgbaTopRowFirst) {
    Image png = Image::fromFile(dataFile("quadrants.png"));
    ASSERT_EQ(png.width, 64);
    ASSERT_EQ(png.height, 64);
    ASSERT_EQ(png.rgba.size(), 64u * 64u * 4u);
    // Red at the top left and blue at the bottom left fix the row order: with the bottom row
    // first, these two would be swapped.
    EXPECT_EQ(pixelAt(png, 0, 0), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(png, 63, 0), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(png, 0, 63), (Color4B{0, 0, 255, 255}));

    Image jpeg = Image::fromFile(dataFile("photo.jpg"));
    EXPECT_EQ(jpeg.width, 40);
    EXPECT_EQ(jpeg.height, 30);
    // JPEG is lossy, so the red value may be off by up to 4. It has no alpha channel, and the
    // decoder fills in 255.
    EXPECT_NEAR(jpeg.rgba[0], 200, 4);
    EXPECT_EQ(jpeg.rgba[3], 255);
}

TEST(TextureImageTest, MissingEmptyOrCorruptPicturesGiveNoTextureAndALogLine) {
    for (const char* name : {"absent.png", "empty.png", "corrupt.png"}) {
        SCOPED_TRACE(name);
        Log::clear();
        Image image = Image::fromFile(dataFile(name));
        EXPECT_TRUE(image.empty());
        EXPECT_TRUE(Log::contains(name));
        // An empty image gives a null texture, so a failed load can be passed straight on to
        // create.
        EXPECT_EQ(Texture::create(std::move(image), name, {}), nullptr);
    }
}

TEST(TextureImageTest, TextureKnowsItsSizeAndIsCountedWhileAlive) {
    // Other textures may be alive already, so the test compares against this count and not against
    // zero.
    const size_t before = Texture::liveCount();
    Texture* texture = Texture::create(Image::fromFile(dataFile("strip.png")), "strip", {});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), 128);
    EXPECT_EQ(texture->pixelsHigh(), 32);
    EXPECT_EQ(texture->contentSize(), Size(128, 32));
    EXPECT_EQ(Texture::liveCount(), before + 1);
    // Nothing else holds the texture, so draining the pool destroys it.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Texture::liveCount(), before);
}

// A picture whose file is gone or changed after its device copy was lost is not uploaded: the
// sprites cut from it would land on the wrong pixels. One log line tells it.
TEST(TextureImageTest, PixelsThatCannotBeMadeAgainAtTheirSizeAreNotUploaded) {
    // Three ways to fail: the source gives an empty image, it gives 64 x 64 where 128 x 32 is
    // needed, or there is no source at all.
    const struct {
        const char* name;
        PixelSource source;
    } cases[] = {
        {"gone", [] { return Image::fromFile(dataFile("absent.png")); }},
        {"resized", [] { return Image::fromFile(dataFile("quadrants.png")); }},
        {"sourceless", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Texture> texture =
            Texture::create(Image::fromFile(dataFile("strip.png")), c.name, c.source);
        const int owner = 0;
        texture->setDeviceTexture(&owner, std::make_unique<DeviceTexture>());
        // Giving the texture a device copy and then taking it away forces the next upload to go
        // back to the source.
        Texture::releaseDeviceTextures(&owner);
        Log::clear();
        EXPECT_TRUE(texture->pixelsToUpload().empty());
        // Asked twice on purpose: the result stays empty, but the log line must appear once.
        EXPECT_TRUE(texture->pixelsToUpload().empty());
        const std::string told = "texture: \"" + std::string(c.name) + "\" cannot be made again";
        EXPECT_EQ(std::count(Log::lines().begin(), Log::lines().end(), told), 1);
        // The size is still known although the pixels cannot be had.
        EXPECT_EQ(texture->pixelsWide(), 128);
    }
    AutoreleasePool::instance().drain();
}

}  // namespace
}  // namespace engine
