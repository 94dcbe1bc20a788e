// Pictures shown in the window and then dropped give their memory back: the GL driver's copy of
// each texture, and the decoder's buffers, are the game's largest blocks by far.
#include <gtest/gtest.h>

#include <string>

#include "FrameTimeLog.h"
#include "Harness.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace desktop {
namespace {

// Shows `picture` for a few frames, then takes it off the screen and out of the cache.
void showAndDrop(harness::Harness& h, const std::string& picture) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    ASSERT_NE(sprite, nullptr) << picture;
    sprite->setPosition(400, 240);
    h.scene()->addChild(sprite);
    h.frames(3);
    sprite->removeFromParent();
    h.frames(1);
    engine::TextureCache::getInstance().removeUnusedTextures();
    engine::AutoreleasePool::instance().drain();
    h.frames(2);
}

TEST(DroppedPicturesMemory, ShownAndDroppedPicturesLeaveNothingResident) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine";
#endif
    const std::string pictures[] = {"pic/P2.png", "pic/P3.png", "UI/ui_inf.png",
                                    "level/map/1_iPad_alpha.jpg", "pic/P1.png"};
    harness::Harness h({.offscreen = true});
    h.run(engine::Scene::create());
    // Once each, for what stays made: the rasteriser's programs and threads, the decoders.
    for (const std::string& picture : pictures) showAndDrop(h, picture);

    const long before = host::FrameTimeLog::residentKilobytes();
    for (int round = 0; round < 2; ++round) {
        for (const std::string& picture : pictures) showAndDrop(h, picture);
    }
    EXPECT_LT(host::FrameTimeLog::residentKilobytes() - before, 2 * 1024) << "kB kept";
}

}  // namespace
}  // namespace desktop
