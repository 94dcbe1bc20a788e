/*
 * Draws small queues offscreen, saves each frame as a PNG, reads it back and compares pixels and
 * draw-call counts with what is expected. The fixture makes a renderer and a four-coloured
 * texture, and its tests run once with the engine's batches and once with SDL's renderer, which
 * must agree on pixels but may differ in calls. Several tests drop the device between two frames,
 * so textures have to be filled again through the callback they were created with. The last two
 * tests build their own window and null backends.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "DeviceLoss.h"
#include "engine/backend/Backend.h"
#include "engine/backend/gles2/GlesRenderer.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "tests/engine/RenderTestSupport.h"

namespace engine {
namespace {

using namespace testing_support;

// Which renderer draws: the engine's GLES2 batches, or SDL's renderer they fall back to.
enum class Drawing { EngineBatches, SdlFallback };

// Used as the test name's suffix, where gtest accepts only letters, digits and underscores.
std::string drawingName(const ::testing::TestParamInfo<Drawing>& info) {
    return info.param == Drawing::EngineBatches ? "EngineBatches" : "SdlFallback";
}

// A `size` x `size` picture whose colour changes with every pixel, all of it `alpha` opaque.
Image ramps(int size, uint8_t alpha) {
    // `size` must be at least 2, as the ramps divide by `size - 1`. At size 16 a step is 255 / 15
    // = 17, so column 3 holds 51 and column 15 holds 255.
    Image image{size, size, PixelBytes(static_cast<size_t>(size) * size * 4)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint8_t* pixel = &image.rgba[(static_cast<size_t>(y) * size + x) * 4];
            pixel[0] = static_cast<uint8_t>(x * 255 / (size - 1));
            pixel[1] = static_cast<uint8_t>(y * 255 / (size - 1));
            pixel[2] = 90;
            pixel[3] = alpha;
        }
    }
    return image;
}

// Both offscreen renderers must draw the same pixels from the same queue.
class RenderBackendTest : public ::testing::TestWithParam<Drawing> {
protected:
    void SetUp() override {
        Log::clear();
        renderer = createBackend({.kind = BackendKind::Offscreen,
                                  .title = "test",
                                  .sdlRenderer = GetParam() == Drawing::SdlFallback});
        ASSERT_NE(renderer, nullptr);
        const std::string file = dataFile("quadrants.png");
        // The callback holds `file` by value because it runs long after SetUp has returned. It
        // also counts into the fixture, which tells a re-made texture from one still using its
        // first pixels.
        texture = Texture::create(Image::fromFile(file), "quadrants", [this, file] {
            ++madeAgain;
            return Image::fromFile(file);
        });
        ASSERT_NE(texture, nullptr);
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so these references are dropped while
        // the renderer still exists.
        texture = nullptr;
        AutoreleasePool::instance().drain();
    }
    // Renders one frame and returns it as read back from a PNG, row 0 at the top. Tests therefore
    // turn a design height y into row 480 - y.
    Image drawAndRead(const RenderQueue& queue, Size design = {800, 480}) {
        renderer->render(queue, design);
        const std::string path = temporaryPng("render_backend");
        EXPECT_TRUE(renderer->saveScreenshot(path));
        Image image = Image::fromFile(path);
        std::remove(path.c_str());
        EXPECT_EQ(image.width, 800);
        EXPECT_EQ(image.height, 480);
        // `pixelAt` indexes without a bounds check, so a shot that could not be read is replaced
        // by one of full size; the size checks above have already failed the test.
        if (image.empty()) image = Image{800, 480, PixelBytes(800 * 480 * 4)};
        return image;
    }

    // The draw calls of a frame: the engine's batches draw from two textures at once, SDL's
    // renderer draws one texture at a time.
    int drawCalls(int engineBatches, int sdlRuns) const {
        // For example, `drawCalls(1, 2)` expects one call from the engine's batches and two from
        // SDL's renderer.
        return GetParam() == Drawing::EngineBatches ? engineBatches : sdlRuns;
    }

    std::unique_ptr<Renderer> renderer;
    RefPtr<Texture> texture;
    // How often the texture's pixels were made again from its file.
    int madeAgain = 0;
};

INSTANTIATE_TEST_SUITE_P(Offscreen, RenderBackendTest,
                         ::testing::Values(Drawing::EngineBatches, Drawing::SdlFallback),
                         drawingName);

TEST_P(RenderBackendTest, OffscreenDrawsWithTheChosenRendererOnGles2) {
    if (GetParam() == Drawing::EngineBatches) {
        // The cast gives null for another renderer type, and the assertion then ends the test
        // before the pointer is used.
        auto* gles = dynamic_cast<GlesRenderer*>(renderer.get());
        ASSERT_NE(gles, nullptr);
        EXPECT_FALSE(gles->driverName().empty());
        EXPECT_TRUE(Log::contains("drawing with the engine's GLES2 batches"));
    } else {
        auto* sdl = dynamic_cast<SdlRenderer*>(renderer.get());
        ASSERT_NE(sdl, nullptr);
        EXPECT_EQ(sdl->driverName(), "opengles2");
    }
}

TEST_P(RenderBackendTest, TexturedAndPlainQuadsLandWhereDesignUnitsSayWithYUp) {
    RenderQueue queue;
    queue.add(texture, quadOver({100, 100, 64, 64}, {255, 255, 255, 255}));
    queue.add(nullptr, quadOver({700, 400, 50, 50}, {10, 200, 30, 255}));
    // Design and shot are both 800 x 480, so one unit is one pixel. The textured quad spans 100 to
    // 164 both ways with its middle at 132, which puts each probe below well inside one quarter.
    Image shot = drawAndRead(queue);
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 480);
    // The picture's top-left red quarter sits at the top left of the quad (design y 164 down).
    EXPECT_EQ(pixelAt(shot, 110, 480 - 160), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(shot, 155, 480 - 160), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(shot, 110, 480 - 105), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(shot, 725, 480 - 425), (Color4B{10, 200, 30, 255}));
    // No quad reaches the centre, so it shows the cleared background.
    EXPECT_EQ(pixelAt(shot, 400, 240), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(renderer->lastDrawCalls(), drawCalls(1, 2));
}

TEST_P(RenderBackendTest, ConsecutiveQuadsOfOneTextureAreOneDrawCall) {
    RenderQueue queue;
    for (int i = 0; i < 50; ++i)
        queue.add(texture, quadOver({i * 10.0f, 0, 10, 10}, {255, 255, 255, 255}));
    renderer->render(queue, {800, 480});
    EXPECT_EQ(renderer->lastDrawCalls(), 1);
    // A plain quad, and a picture over it, which must stay on top.
    queue.add(nullptr, quadOver({0, 100, 10, 10}, {255, 255, 255, 255}));
    queue.add(texture, quadOver({0, 100, 10, 10}, {255, 255, 255, 255}));
    renderer->render(queue, {800, 480});
    // The queue was not cleared and still holds the first fifty quads. SDL's renderer sees
    // texture, plain, texture, which is three runs; the engine draws them all in one batch.
    EXPECT_EQ(renderer->lastDrawCalls(), drawCalls(1, 3));
}

TEST_P(RenderBackendTest, TwoTexturesOverlappingInTurnLookAsDrawnOneBatchEach) {
    const Image opaqueRamps = ramps(16, 255);
    const Image seeThroughRamps = ramps(16, 96);
    // The callback returns a captured copy of the picture, since the texture has to be filled
    // again after the device is lost below.
    RefPtr<Texture> opaque =
        Texture::create(opaqueRamps, "ramps", [opaqueRamps] { return opaqueRamps; });
    RefPtr<Texture> seeThrough = Texture::create(seeThroughRamps, "see-through ramps",
                                                 [seeThroughRamps] { return seeThroughRamps; });
    // Opaque textures and tints draw without blending; a see-through texture or tint, or a plain
    // colour (no texture), with it.
    const std::pair<Texture*, Color4B> cases[] = {{opaque, {200, 230, 150, 255}},
                                                  {opaque, {255, 200, 100, 160}},
                                                  {seeThrough, {255, 255, 255, 255}},
                                                  {nullptr, {40, 160, 220, 255}}};
    for (const auto& [other, tint] : cases) {
        SCOPED_TRACE(other ? other->name() : "plain colour");
        // Each quad over the one before, the textures in turn.
        auto addQuads = [&, other = other, tint = tint](RenderQueue& queue) {
            // Each quad is 64 wide and starts 24 right and 8 up from the last, so it covers parts
            // of the two before it and a wrong order would change the pixels.
            for (int i = 0; i < 8; ++i) {
                queue.add(i % 2 ? other : texture.get(),
                          quadOver({100.0f + i * 24, 100.0f + i * 8, 64, 64}, tint));
            }
        };
        RenderQueue shared;
        addQuads(shared);
        // A limit of one texture per batch keeps the eight alternating quads in eight batches,
        // giving the reference picture for the shared batch.
        RenderQueue apart(1);
        addQuads(apart);
        ASSERT_EQ(shared.batches().size(), 1u);
        ASSERT_EQ(apart.batches().size(), 8u);
        const Image drawnApart = drawAndRead(apart);
        EXPECT_TRUE(drawAndRead(shared).rgba == drawnApart.rgba);
        // This counts the frame drawn last, the shared one. SDL's renderer still needs eight calls
        // for its single batch, because the texture changes at every quad.
        EXPECT_EQ(renderer->lastDrawCalls(), drawCalls(1, 8));
        ASSERT_TRUE(harness::loseDevice(*renderer));
        // Compared with the picture from before the loss, so re-made textures must match to the
        // byte.
        EXPECT_TRUE(drawAndRead(shared).rgba == drawnApart.rgba) << "after a lost device";
    }
}

TEST_P(RenderBackendTest, AQuadWhoseTextureCannotBeMadeAgainLeavesNoMarkInAnotherTexturesBatch) {
    const Image opaqueRamps = ramps(16, 255);
    // Held by reference in the callback, so setting it later makes the next re-make return an
    // empty image. It is declared before `lost` to outlive that handle.
    bool fileGone = false;
    RefPtr<Texture> lost = Texture::create(opaqueRamps, "lost ramps", [&fileGone, opaqueRamps] {
        return fileGone ? Image{} : opaqueRamps;
    });
    // The lost picture over the blue quarter of the other.
    RenderQueue queue;
    queue.add(texture, quadOver({100, 100, 200, 200}, {255, 255, 255, 255}));
    queue.add(lost, quadOver({150, 100, 64, 64}, {255, 255, 255, 255}));
    // Both textures must share a batch, or the case of one missing texture beside a good one would
    // not be tested.
    ASSERT_EQ(queue.batches().size(), 1u);
    const Color4B blue{0, 0, 255, 255};
    // The point (190, 110) lies in both quads. Ramp pixels hold 90 in blue, so pure blue there can
    // only come from the picture underneath.
    EXPECT_NE(pixelAt(drawAndRead(queue), 190, 480 - 110), blue);
    fileGone = true;
    ASSERT_TRUE(harness::loseDevice(*renderer));
    EXPECT_EQ(pixelAt(drawAndRead(queue), 190, 480 - 110), blue);
}

TEST_P(RenderBackendTest, TintAndOpacityModulateThePicture) {
    RenderQueue queue;
    queue.add(nullptr, quadOver({0, 0, 800, 480}, {0, 0, 255, 255}));
    queue.add(texture, quadOver({0, 0, 64, 64}, {255, 255, 255, 128}, 0.5f, 0.5f, 1, 1));
    Image shot = drawAndRead(queue);
    // White quarter at half opacity over blue.
    const Color4B mixed = pixelAt(shot, 32, 480 - 32);
    // Alpha 128 is about 0.5, so red is 255 * 0.5 + 0 = 128, while blue gets about 128 from the
    // white and 127 from the background, 255 in all. The margin of 3 allows for rounding.
    EXPECT_NEAR(mixed.r, 128, 3);
    EXPECT_NEAR(mixed.b, 255, 3);
}

TEST_P(RenderBackendTest, SeeThroughPixelsBlendUnderAnOpaqueTintAndOpaqueOnesCover) {
    // A picture whose left half is white at half opacity and right half opaque red, over blue.
    Image halves{4, 4, PixelBytes(4 * 4 * 4)};
    for (int i = 0; i < 16; ++i) {
        // Columns 0 and 1 of each row of four are the left half.
        const bool left = i % 4 < 2;
        const uint8_t pixel[4] = {255, static_cast<uint8_t>(left ? 255 : 0),
                                  static_cast<uint8_t>(left ? 255 : 0),
                                  static_cast<uint8_t>(left ? 128 : 255)};
        std::copy(pixel, pixel + 4, &halves.rgba[i * 4]);
    }
    RefPtr<Texture> seeThrough = Texture::create(halves, "halves", [halves] { return halves; });
    RenderQueue queue;
    queue.add(nullptr, quadOver({0, 0, 800, 480}, {0, 0, 255, 255}));
    // Stretched to 400 units, each texel covers 100, so the probes at x 50 and x 350 hit the
    // centres of columns 0 and 3, away from the seam where filtering could mix the halves.
    queue.add(seeThrough, quadOver({0, 0, 400, 400}, {255, 255, 255, 255}));
    // An opaque picture after a see-through one, so blending has to be right for each within the
    // same frame.
    queue.add(texture, quadOver({500, 0, 64, 64}, {255, 255, 255, 255}));
    Image shot = drawAndRead(queue);
    const Color4B mixed = pixelAt(shot, 50, 480 - 200);
    EXPECT_NEAR(mixed.r, 128, 3);
    EXPECT_NEAR(mixed.b, 255, 3);
    EXPECT_EQ(pixelAt(shot, 350, 480 - 200), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(shot, 510, 480 - 10), (Color4B{0, 0, 255, 255}));
}

TEST_P(RenderBackendTest, ShowAllLetterboxKeepsTheDesignAspect) {
    // A 400 x 480 design in an 800 x 480 window is drawn in the middle half, black beside it.
    RenderQueue queue;
    queue.add(nullptr, quadOver({0, 0, 400, 480}, {255, 255, 255, 255}));
    // The scale is the smaller of 800 / 400 and 480 / 480, which is 1. The design stays 400 wide
    // with (800 - 400) / 2 = 200 left on each side, and covers columns 200 to 600.
    Image shot = drawAndRead(queue, {400, 480});
    EXPECT_EQ(pixelAt(shot, 100, 240), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(shot, 400, 240), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(shot, 700, 240), (Color4B{0, 0, 0, 255}));
}

TEST_P(RenderBackendTest, ClipLimitsWhatFollows) {
    RenderQueue queue;
    queue.pushClip({0, 0, 100, 100});
    // The quad fills the window, so whatever stays black was cut by the clip.
    queue.add(nullptr, quadOver({0, 0, 800, 480}, {255, 255, 255, 255}));
    queue.popClip();
    Image shot = drawAndRead(queue);
    EXPECT_EQ(pixelAt(shot, 50, 480 - 50), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(shot, 150, 480 - 50), (Color4B{0, 0, 0, 255}));

    // The clip ends with its frame: the next one clears and draws the whole window.
    RenderQueue unclipped;
    unclipped.add(nullptr, quadOver({0, 0, 800, 480}, {255, 255, 255, 255}));
    shot = drawAndRead(unclipped);
    EXPECT_EQ(pixelAt(shot, 150, 480 - 50), (Color4B{255, 255, 255, 255}));
    // An empty queue must still clear the window, or the white of the last frame would remain.
    shot = drawAndRead(RenderQueue{});
    EXPECT_EQ(pixelAt(shot, 50, 480 - 50), (Color4B{0, 0, 0, 255}));
}

TEST_P(RenderBackendTest, AnUploadedTextureKeepsNoPixelsAndMakesThemAgainAfterADeviceReset) {
    RenderQueue queue;
    queue.add(texture, quadOver({0, 0, 64, 64}, {255, 255, 255, 255}));
    // Until the first draw the texture holds its own pixels, 64 * 64 * 4 = 16,384 bytes.
    EXPECT_EQ(texture->keptBytes(), 64u * 64u * 4u);
    Image before = drawAndRead(queue);
    EXPECT_EQ(texture->keptBytes(), 0u);
    EXPECT_EQ(texture->pixelBytes(), 64u * 64u * 4u) << "its size stays known";
    // The first upload used the kept pixels, so the file was not read again.
    EXPECT_EQ(madeAgain, 0);
    ASSERT_TRUE(harness::loseDevice(*renderer));
    // The device copy is gone at once, but the pixels are made again only when the next frame
    // needs them.
    EXPECT_EQ(texture->deviceTexture(renderer.get()), nullptr);
    Image after = drawAndRead(queue);
    EXPECT_NE(texture->deviceTexture(renderer.get()), nullptr);
    EXPECT_EQ(madeAgain, 1);
    EXPECT_EQ(texture->keptBytes(), 0u);
    EXPECT_EQ(before.rgba, after.rgba);
}

TEST_P(RenderBackendTest, UploadMakesTheDeviceCopyBeforeTheFirstDraw) {
    EXPECT_TRUE(renderer->upload(texture));
    ASSERT_NE(texture->deviceTexture(renderer.get()), nullptr);
    // True means a device copy was made; a second call finds one and does nothing.
    EXPECT_FALSE(renderer->upload(texture));
    RenderQueue queue;
    queue.add(texture, quadOver({100, 100, 64, 64}, {255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(drawAndRead(queue), 110, 480 - 160), (Color4B{255, 0, 0, 255}));
}

TEST_P(RenderBackendTest, ABatchBeyondSixteenBitIndicesIsDrawnWhole) {
    // 20,000 quads of one texture are 80,000 corners, more than 16-bit indices reach.
    RenderQueue queue;
    for (int i = 0; i < 19999; ++i)
        queue.add(texture, quadOver({0, 0, 10, 10}, {255, 255, 255, 255}));
    // The last quad's corners start at 19,999 * 4 = 79,996. Cut to 16 bits that is 14,460, a
    // corner of one of the small quads at the bottom left, and the area probed below would stay
    // black.
    queue.add(texture, quadOver({700, 400, 64, 64}, {255, 255, 255, 255}));
    Image shot = drawAndRead(queue);
    EXPECT_EQ(pixelAt(shot, 710, 480 - 460), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(shot, 710, 480 - 410), (Color4B{0, 0, 255, 255}));
}

TEST_P(RenderBackendTest, ALongBatchDrawnInPartsKeepsItsLastQuadsOnTop) {
    // 10,000 plain quads, one batch: the software rasteriser gets it in flushed parts.
    RenderQueue queue;
    queue.add(nullptr, quadOver({300, 200, 50, 50}, {255, 0, 0, 255}));
    // The 9,998 green quads lie along the bottom edge, x 0 to 203, clear of the red and blue ones.
    // They only make the batch long enough to be split between its first and last quad.
    for (int i = 1; i < 9999; ++i)
        queue.add(nullptr, quadOver({static_cast<float>(i % 200), 0, 4, 4}, {0, 255, 0, 255}));
    queue.add(nullptr, quadOver({320, 220, 50, 50}, {0, 0, 255, 255}));
    ASSERT_EQ(queue.batches().size(), 1u);
    Image shot = drawAndRead(queue);
    EXPECT_EQ(pixelAt(shot, 310, 480 - 210), (Color4B{255, 0, 0, 255}));
    // Both large quads cover (330, 230), so blue shows only if the last part is drawn after the
    // first. At (310, 210) there is just the red one.
    EXPECT_EQ(pixelAt(shot, 330, 480 - 230), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(shot, 100, 480 - 2), (Color4B{0, 255, 0, 255}));
}

TEST_P(RenderBackendTest, SdlDeviceResetEventMakesTexturesUploadAgain) {
    RenderQueue queue;
    queue.add(texture, quadOver({0, 0, 64, 64}, {255, 255, 255, 255}));
    Image before = drawAndRead(queue);
    ASSERT_NE(texture->deviceTexture(renderer.get()), nullptr);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    // SDL calls event watches inside SDL_PushEvent, so the reset takes effect without a poll. The
    // flush then removes the event, leaving nothing for a later poll to find.
    SDL_PushEvent(&reset);
    SDL_FlushEvent(SDL_RENDER_DEVICE_RESET);
    EXPECT_EQ(texture->deviceTexture(renderer.get()), nullptr);
    EXPECT_EQ(drawAndRead(queue).rgba, before.rgba);
    EXPECT_EQ(madeAgain, 1);
}

TEST(WindowBackendTest, WithoutADisplayGivesNoRendererAndSaysWhy) {
    // This changes the whole process, so tests that run later have no display either.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    Log::clear();
    EXPECT_EQ(createBackend({BackendKind::Window}), nullptr);
    EXPECT_TRUE(Log::contains("no display to open a window on"));
}

TEST(NullRendererTest, CountsBatchesWithoutADisplayAndHasNoScreenshot) {
    auto renderer = createBackend({BackendKind::Null});
    ASSERT_NE(renderer, nullptr);
    RenderQueue queue;
    queue.add(nullptr, quadOver({0, 0, 1, 1}, {}));
    // Neither quad has a texture, so both join one batch, and that batch is what the null renderer
    // counts.
    queue.add(nullptr, quadOver({0, 0, 1, 1}, {}));
    renderer->render(queue, {800, 480});
    EXPECT_EQ(renderer->lastDrawCalls(), 1);
    EXPECT_FALSE(renderer->saveScreenshot("/tmp/never.png"));
}

}  // namespace
}  // namespace engine
