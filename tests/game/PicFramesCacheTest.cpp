/*
 * Checks how a catalogue entry is cut into sprite frames from its atlas image and how the frames
 * are kept by key. The entry's rectangle gives the first frame, and the others follow to its
 * right. Frames already kept for a key are returned again whatever the new entry says, so the
 * tests use different keys to stay out of each other's way.
 */
#include "pic/PicFramesCache.h"

#include <gtest/gtest.h>

#include "ReadersFixture.h"
#include "pic/PicData.h"
#include "pic/PicInfo.h"

class PicFramesCacheTest : public ReadersTest {
protected:
    // A catalogue entry of the fixture atlas (320 x 340 pixels).
    static PicInfo* entry(const std::string& key, int x, int y, int width, int height,
                          int animNum) {
        PicInfo* info = PicInfo::create();
        info->key = key;
        info->imageFile = readersFixture("atlas/p2.png");
        info->xPos = x;
        info->yPos = y;
        info->width = width;
        info->height = height;
        info->animNum = animNum;
        return info;
    }
    static std::vector<engine::Rect> rectsOf(const PicFramesCache::Frames& frames) {
        std::vector<engine::Rect> rects;
        for (const auto& frame : frames) rects.push_back(frame->getRect());
        return rects;
    }
    PicFramesCache* cache = PicFramesCache::getInstance();
};

// The x position grows by the width for each frame, giving 10, 60 and 110, while y stays the same.
// The frames share one texture, so the atlas is not held once per frame.
TEST_F(PicFramesCacheTest, CutsFramesSideBySideFromTheAtlas) {
    const PicFramesCache::Frames* frames = cache->getFrames(entry("T_row", 10, 20, 50, 40, 3));
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(rectsOf(*frames),
              (std::vector<engine::Rect>{{10, 20, 50, 40}, {60, 20, 50, 40}, {110, 20, 50, 40}}));
    EXPECT_EQ((*frames)[0]->getTexture(), (*frames)[2]->getTexture());
    EXPECT_EQ((*frames)[0]->getTexture()->pixelsWide(), 320);
}

TEST_F(PicFramesCacheTest, KeepsTheFramesBuiltFirstForAKey) {
    const PicFramesCache::Frames* first = cache->getFrames(entry("T_kept", 0, 0, 30, 30, 2));
    // The second entry differs in place, size and frame count, yet the same list comes back
    // because the key alone decides.
    const PicFramesCache::Frames* again = cache->getFrames(entry("T_kept", 100, 100, 60, 60, 1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->size(), 2u);
    EXPECT_EQ(cache->getFrames("T_kept"), first);
}

TEST_F(PicFramesCacheTest, CatalogueEntriesGetTheirFrameCount) {
    PicData::getInstance()->loadFile("catalogue.xml");
    const PicInfo* apple = PicData::getInstance()->getPictures()[0];
    const PicInfo* pear = PicData::getInstance()->getPictures()[1];
    EXPECT_EQ(cache->getFrames(apple)->size(), 1u) << "no AnimNum: one frame";
    // The pear's two frames are 80 wide, so the second starts at 130 + 80 = 210.
    EXPECT_EQ(rectsOf(*cache->getFrames(pear)),
              (std::vector<engine::Rect>{{130, 20, 80, 79}, {210, 20, 80, 79}}));
}

TEST_F(PicFramesCacheTest, AMissingAtlasGivesNoFramesAndKeepsNothing) {
    PicInfo* info = entry("T_missing", 0, 0, 10, 10, 1);
    info->imageFile = readersFixture("atlas/none.png");
    EXPECT_EQ(cache->getFrames(info), nullptr);
    // A failed build stores nothing, so the key does not hold an empty list that would pass for a
    // finished result.
    EXPECT_EQ(cache->getFrames("T_missing"), nullptr);
    EXPECT_TRUE(engine::Log::contains("no frames for T_missing"));
    EXPECT_EQ(cache->getFrames(nullptr), nullptr);
}

// Frames are made while their left edge lies inside the atlas, so the one at 300 counts although
// it reaches to 400. With a width of 0 the position never moves and the edge would never be
// reached, so one frame is made. A count of 0 gives an empty list, which is different from the
// null of a failed build.
TEST_F(PicFramesCacheTest, AHugeFrameCountStopsAtTheAtlasEdge) {
    const auto* wide = cache->getFrames(entry("T_huge", 0, 0, 100, 50, 2147483647));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->size(), 4u) << "frames start at 0, 100, 200 and 300 of 320";
    const auto* flat = cache->getFrames(entry("T_flat", 5, 5, 0, 50, 2147483647));
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->size(), 1u);
    const auto* none = cache->getFrames(entry("T_none", 0, 0, 10, 10, 0));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
}

TEST_F(PicFramesCacheTest, SetFramesReplacesAnEntry) {
    PicFramesCache::Frames frames;
    frames.emplace_back(
        engine::SpriteFrame::create(readersFixture("atlas/p2.png"), engine::Rect(1, 2, 3, 4)));
    cache->setFrames("T_set", frames);
    ASSERT_NE(cache->getFrames("T_set"), nullptr);
    EXPECT_EQ(rectsOf(*cache->getFrames("T_set")), (std::vector<engine::Rect>{{1, 2, 3, 4}}));
    // An empty list is a valid entry too: it replaces the old frames, and the lookup finds it
    // instead of answering null.
    cache->setFrames("T_set", {});
    EXPECT_TRUE(cache->getFrames("T_set")->empty());
}
