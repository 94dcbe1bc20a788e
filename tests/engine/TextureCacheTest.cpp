/*
 * Loads pictures through the shared TextureCache, at once and in the background, and checks what
 * is cached, handed out, decoded and purged. Background requests finish in two stages: a loader
 * decodes the file, then the completion runs when the main thread drains its queue, which the
 * tests do by hand. The cache, the search paths, the log and the autorelease pool are shared by
 * the process, so the fixture resets the cache and the log before a test and puts the paths back
 * after it. Purge tests drain the pool first, because a texture waiting there still counts as
 * held.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MainThreadQueue.h"
#include "tests/engine/RenderTestSupport.h"

namespace engine {
namespace {

using namespace testing_support;

// Resolves names against the engine fixtures and leaves the cache and search paths as found.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({dataFile("")});
        cache.removeAllTextures();
        Log::clear();
    }
    void TearDown() override {
        // Comes first because a load that finishes later could put a texture into the cache after
        // it was emptied.
        waitForAsyncLoads();
        cache.removeAllTextures();
        AutoreleasePool::instance().drain();
        FileUtils::getInstance().setSearchPaths(savedPaths);
    }
    // Runs main-thread work the way the director does until every request has completed.
    void waitForAsyncLoads() {
        // The time limit turns a stuck loader into a failed test instead of one that hangs.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (cache.pendingAsyncLoads() > 0 && std::chrono::steady_clock::now() < deadline) {
            // Completions run inside this drain, on the calling thread; sleeping alone would not
            // bring the pending count to zero.
            MainThreadQueue::instance().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(cache.pendingAsyncLoads(), 0u);
    }

    TextureCache& cache = TextureCache::getInstance();
    std::vector<std::string> savedPaths;
};

TEST_F(TextureCacheTest, SynchronousLoadCachesByResolvedPath) {
    Texture* byName = cache.addImage("quadrants.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->pixelsWide(), 64);
    EXPECT_EQ(cache.addImage("quadrants.png"), byName);
    // The full path and the short name resolve to the same file and must share one entry.
    EXPECT_EQ(cache.addImage(dataFile("quadrants.png")), byName);
    EXPECT_EQ(cache.textureForKey("quadrants.png"), byName);
    EXPECT_EQ(cache.textureCount(), 1u);
    ASSERT_NE(cache.addImage("dot.png"), nullptr);
    // Four bytes a pixel: (4096 + 64) * 4 = 16640.
    EXPECT_EQ(cache.textureBytes(), (64u * 64 + 8 * 8) * 4);
}

TEST_F(TextureCacheTest, RelativeSearchFoldersLoadFromTheWorkingFolder) {
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(LUMIVANE_TEST_DATA);
    FileUtils::getInstance().setSearchPaths({"engine/"});
    Texture* texture = cache.addImage("dot.png");
    Texture* loaded = nullptr;
    cache.addImageAsync("strip.png", [&](Texture* t) { loaded = t; });
    // The working folder belongs to the whole process and the loader may open the file later, so
    // the load has to finish before the folder is changed back.
    waitForAsyncLoads();
    std::filesystem::current_path(saved);
    // Checked after the folder is restored, since a fatal failure leaves the test at once.
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name(), dataFile("dot.png"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->pixelsWide(), 128);
}

TEST_F(TextureCacheTest, BadPicturesGiveNullAndALogLineAndAreNotCached) {
    for (const char* name : {"absent.png", "empty.png", "corrupt.png", ""}) {
        SCOPED_TRACE(name);
        // Cleared for each name so that a line logged for the one before cannot satisfy the
        // checks.
        Log::clear();
        EXPECT_EQ(cache.addImage(name), nullptr);
        EXPECT_TRUE(Log::contains(name));
        EXPECT_TRUE(Log::contains("TextureCache"));
    }
    EXPECT_EQ(cache.textureCount(), 0u);
}

TEST_F(TextureCacheTest, AsynchronousRequestsCompleteOnTheMainThreadInRequestOrder) {
    Texture* cached = cache.addImage("dot.png");
    std::vector<std::string> order;
    std::vector<Texture*> delivered;
    const auto mainThread = std::this_thread::get_id();
    auto record = [&](const char* name) {
        // The name is copied because the parameter is gone once record returns; the journals
        // outlive the requests and are captured by reference.
        return [&, name](Texture* texture) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            order.push_back(name);
            delivered.push_back(texture);
        };
    };
    cache.addImageAsync("strip.png", record("strip"));
    // Already cached, but its completion still waits its turn behind the first request instead of
    // running at once.
    cache.addImageAsync("dot.png", record("dot (cached)"));
    cache.addImageAsync("corrupt.png", record("corrupt"));
    // With no callback the picture is still loaded and cached; it just leaves no entry in the
    // order.
    cache.addImageAsync("photo.jpg");
    cache.addImageAsync("strip.png", record("strip again"));
    EXPECT_TRUE(order.empty()) << "completions wait for the main thread's drain";
    waitForAsyncLoads();

    // Fatal, since the lines below index four deliveries. The failed picture has one too, with a
    // null texture.
    ASSERT_EQ(order, (std::vector<std::string>{"strip", "dot (cached)", "corrupt", "strip again"}));
    ASSERT_NE(delivered[0], nullptr);
    EXPECT_EQ(delivered[0]->pixelsWide(), 128);
    EXPECT_EQ(delivered[1], cached);
    EXPECT_EQ(delivered[2], nullptr);
    EXPECT_EQ(delivered[3], delivered[0]);
    EXPECT_NE(cache.textureForKey("photo.jpg"), nullptr);
    EXPECT_TRUE(Log::contains("corrupt.png"));
}

TEST_F(TextureCacheTest, PurgeDropsCachedTexturesWhileHeldOnesLiveOn) {
    RefPtr<Texture> held = cache.addImage("strip.png");
    cache.addImage("dot.png");
    // The pool may still hold dot.png here, so nothing is checked until it has been drained and
    // the purge repeated.
    cache.removeUnusedTextures();
    AutoreleasePool::instance().drain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureCount(), 1u);
    EXPECT_EQ(cache.textureForKey("strip.png"), held.get());

    // Empties the cache even of held textures; the RefPtr alone now keeps strip.png usable.
    cache.removeAllTextures();
    EXPECT_EQ(cache.textureCount(), 0u);
    EXPECT_EQ(held->pixelsWide(), 128);
}

TEST_F(TextureCacheTest, PictureDroppedWhileHeldIsTakenBackNotLoadedTwice) {
    RefPtr<Texture> strip = cache.addImage("strip.png");
    RefPtr<Texture> dot = cache.addImage("dot.png");
    const size_t alive = Texture::liveCount();
    cache.removeAllTextures();
    // The cache has forgotten the picture, but the live texture is found again, so no second copy
    // is made. The asynchronous request below must do the same.
    EXPECT_EQ(cache.addImage("strip.png"), strip.get());
    Texture* delivered = nullptr;
    cache.addImageAsync("dot.png", [&](Texture* t) { delivered = t; });
    waitForAsyncLoads();
    EXPECT_EQ(delivered, dot.get());
    EXPECT_EQ(cache.textureForKey("dot.png"), dot.get());
    EXPECT_EQ(Texture::liveCount(), alive);

    // Once nobody holds it, the picture is read from its file again.
    cache.removeAllTextures();
    dot = nullptr;
    // The pool can hold a reference as well, so setting dot to null is not enough to free the
    // texture.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Texture::findLive(dataFile("dot.png")), nullptr);
    EXPECT_NE(cache.addImage("dot.png"), nullptr);
    // One texture freed and one made leaves the count where it was.
    EXPECT_EQ(Texture::liveCount(), alive);
}

TEST_F(TextureCacheTest, PictureAskedForAsynchronouslyThenNeededAtOnceIsDecodedOnce) {
    // Needed while the loader has not begun it (two pictures queued before it), and after the
    // loader has decoded it but before its delivery ran on the main thread.
    for (const bool loaderDone : {false, true}) {
        // Without a fresh start the second round would find all three pictures cached and decode
        // nothing.
        cache.removeAllTextures();
        AutoreleasePool::instance().drain();
        std::vector<std::string> completed;
        Texture* delivered = nullptr;
        const uint64_t before = Image::decodeCount();
        cache.addImageAsync("photo.jpg", [&](Texture*) { completed.push_back("photo"); });
        cache.addImageAsync("quadrants.png", [&](Texture*) { completed.push_back("quadrants"); });
        cache.addImageAsync("strip.png", [&](Texture* t) {
            completed.push_back("strip");
            delivered = t;
        });
        if (loaderDone) cache.waitForLoader();
        Texture* now = cache.addImage("strip.png");
        ASSERT_NE(now, nullptr) << "loader done " << loaderDone;
        EXPECT_EQ(now->pixelsWide(), 128);
        waitForAsyncLoads();
        EXPECT_EQ(delivered, now);
        // Needing strip.png early does not move its completion ahead of the two requests made
        // before it.
        EXPECT_EQ(completed, (std::vector<std::string>{"photo", "quadrants", "strip"}));
        // Three pictures and three decodes: strip.png, though asked for twice, must not cost a
        // fourth.
        EXPECT_EQ(Image::decodeCount() - before, 3u) << "loader done " << loaderDone;
    }
}

TEST_F(TextureCacheTest, PurgeAtTheNextFrameWaitsForWhatTheLeftScreenStillHolds) {
    RefPtr<Texture> leaving = cache.addImage("strip.png");
    RefPtr<Texture> staying = cache.addImage("dot.png");
    AutoreleasePool::instance().drain();
    cache.removeUnusedTexturesNextFrame(1 << 20);
    // The second request joins the first but its allowance counts: strip.png takes 128 * 32 * 4 =
    // 16384 bytes, which would fit into 1 << 20, and yet it is gone after the drain.
    cache.removeUnusedTexturesNextFrame(0);
    EXPECT_EQ(MainThreadQueue::instance().pending(), 1u) << "one purge however many ask";
    // Let go after the purge was requested but before it runs. The purge must judge by who holds a
    // texture when it runs.
    leaving = nullptr;
    EXPECT_EQ(cache.textureCount(), 2u);
    MainThreadQueue::instance().drain();
    EXPECT_EQ(cache.textureForKey("strip.png"), nullptr);
    EXPECT_EQ(cache.textureForKey("dot.png"), staying.get());
    cache.removeUnusedTexturesNextFrame();
    EXPECT_EQ(MainThreadQueue::instance().pending(), 1u) << "asked again after it ran";
    MainThreadQueue::instance().drain();
}

TEST_F(TextureCacheTest, PurgeKeepsTheLatestAskedForUnusedPicturesThatFitTheAllowance) {
    cache.addImage("quadrants.png");  // 16384 bytes
    cache.addImage("photo.jpg");      // 4800 bytes
    cache.addImage("dot.png");        // 256 bytes
    RefPtr<Texture> held = cache.addImage("strip.png");
    // Asking again makes this the latest unused picture. Otherwise dot.png and photo.jpg would
    // come first with 5056 bytes, and its 16384 would no longer fit.
    cache.addImage("quadrants.png");
    AutoreleasePool::instance().drain();
    // The allowance is 16640: quadrants.png takes 16384 and dot.png the last 256, so photo.jpg
    // with its 4800 has to go.
    cache.removeUnusedTextures(16384 + 256);
    EXPECT_NE(cache.textureForKey("quadrants.png"), nullptr);
    EXPECT_NE(cache.textureForKey("dot.png"), nullptr);
    EXPECT_EQ(cache.textureForKey("photo.jpg"), nullptr);
    EXPECT_EQ(cache.textureForKey("strip.png"), held.get()) << "held pictures are not counted";
}

TEST_F(TextureCacheTest, ReloadAfterSurfaceLossDropsEveryDeviceCopy) {
    Texture* texture = cache.addImage("dot.png");
    // Its address alone serves as the key for the device copy; the value does not matter.
    const int owner = 0;
    texture->setDeviceTexture(&owner, std::make_unique<DeviceTexture>());
    ASSERT_NE(texture->deviceTexture(&owner), nullptr);
    cache.reloadAllTextures();
    EXPECT_EQ(texture->deviceTexture(&owner), nullptr);
    // Losing the device copy does not lose the picture: its pixels can still be had.
    EXPECT_EQ(texture->pixels().width, 8);
}

}  // namespace
}  // namespace engine
