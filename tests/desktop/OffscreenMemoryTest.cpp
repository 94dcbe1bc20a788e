// A long offscreen run keeps its memory: every present waits for the software rasteriser, which
// would otherwise queue frame after frame (about 0.4 MB each on the start screen).
#include <gtest/gtest.h>

#include "FrameTimeLog.h"
#include "Harness.h"
#include "menus/QXLGameStartScene.h"

namespace desktop {
namespace {

TEST(OffscreenMemory, TenSecondsOfTheStartScreenKeepTheResidentMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine, so it grows anyway";
#endif
    harness::Harness h({.offscreen = true});
    h.run(QXLGameStartScene::scene());
    h.seconds(2);
    const long before = host::FrameTimeLog::residentKilobytes();
    h.seconds(10);
    const long grown = host::FrameTimeLog::residentKilobytes() - before;
    EXPECT_LT(grown, 24 * 1024) << "kB grown over 600 frames";
}

}  // namespace
}  // namespace desktop
