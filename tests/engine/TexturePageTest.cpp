/*
 * Tests how small pictures share texture pages. A table of cases drives PagePacker directly,
 * replaying asks and releases and comparing the places handed out. The TexturePage tests work a
 * level higher: a picture gets a border of repeated edge pixels, is placed on a page, is written
 * through a callback and is drawn from its rectangle of that page. The label test runs a scene to
 * see that changing text reuses places. Pages are static state that outlives a single test, so
 * page counts are compared with an earlier count, not with a fixed number.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/render/Label.h"
#include "engine/render/PagePacker.h"
#include "engine/render/TexturePage.h"
#include "tests/engine/RenderTestSupport.h"

namespace engine {
namespace {

using namespace testing_support;

// One step of a packing case: a rectangle asked for (and the place expected, none when it must
// not fit), or the rectangle of an earlier step given back.
struct PackStep {
    int width = 0;
    int height = 0;
    std::optional<std::pair<int, int>> expected;
    // Index of an earlier step of the same case, counted from 0 with releases included; -1 marks
    // an ask.
    int releaseStep = -1;
};

struct PackCase {
    const char* name;
    std::vector<PackStep> steps;
};

PackStep ask(int width, int height, int x, int y) {
    return {width, height, std::pair{x, y}};
}
PackStep askNone(int width, int height) {
    return {width, height, std::nullopt};
}
PackStep giveBack(int step) {
    return {0, 0, std::nullopt, step};
}

class PagePackerCases : public ::testing::TestWithParam<PackCase> {};

// `given` and `widths` grow by exactly one entry per step, so a step's index finds both the place
// it got and the width it asked for.
TEST_P(PagePackerCases, HandsOutAndTakesBackRectangles) {
    PagePacker packer(64, 64);
    std::vector<std::optional<PagePacker::Place>> given;
    std::vector<int> widths;
    for (size_t i = 0; i < GetParam().steps.size(); ++i) {
        const PackStep& step = GetParam().steps[i];
        if (step.releaseStep >= 0) {
            // The step named here must be an ask that succeeded, because its place is
            // dereferenced. The width is passed along with the place, which is why the test
            // remembers it.
            packer.release(*given[step.releaseStep], widths[step.releaseStep]);
            // A release fills its own slot with blanks; without them the indexes of later steps
            // would slip by one.
            given.emplace_back();
            widths.push_back(0);
            continue;
        }
        const auto place = packer.allocate(step.width, step.height);
        given.push_back(place);
        widths.push_back(step.width);
        // Stops the case at the first mismatch, since later steps build on this place. It also
        // guarantees that `expected` holds a value when it is read below.
        ASSERT_EQ(place.has_value(), step.expected.has_value()) << "step " << i;
        if (place) {
            EXPECT_EQ(std::pair(place->x, place->y), *step.expected) << "step " << i;
        }
    }
}

// A row holds 64 pixels: 40 + 40 is too wide, so the second picture starts a shelf at y 10, right
// under the first. Giving back the 30-high last shelf frees 64 - 10 = 54 rows, so a height of 50
// fits. In the last two cases a 10-high picture stays off the 40-high shelf while 24 rows are free
// below it, but goes there at x 10 once those rows are taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, PagePackerCases,
    ::testing::Values(
        PackCase{"SideBySideOnAShelf", {ask(20, 10, 0, 0), ask(20, 10, 20, 0), ask(24, 8, 40, 0)}},
        PackCase{"NewShelfBelowAFullRow", {ask(40, 10, 0, 0), ask(40, 10, 0, 10)}},
        PackCase{"TooLargeForThePage", {askNone(65, 10), askNone(10, 65), askNone(0, 10)}},
        PackCase{"FullPageHasNoRoom", {ask(64, 64, 0, 0), askNone(1, 1)}},
        PackCase{"FreedSlotIsReused",
                 {ask(20, 10, 0, 0), ask(20, 10, 20, 0), giveBack(0), ask(20, 10, 0, 0)}},
        PackCase{"FreedNeighboursJoin",
                 {ask(20, 10, 0, 0), ask(20, 10, 20, 0), ask(20, 10, 40, 0), giveBack(1),
                  giveBack(0), ask(40, 10, 0, 0)}},
        PackCase{"EmptyShelfAtTheEndCloses",
                 {ask(64, 10, 0, 0), ask(64, 30, 0, 10), giveBack(1), ask(64, 50, 0, 10)}},
        PackCase{"ShortPictureLeavesATallShelfAlone",
                 {ask(10, 40, 0, 0), ask(10, 10, 0, 40), ask(10, 30, 10, 0)}},
        PackCase{"FullPageTakesAnyShelfHighEnough",
                 {ask(10, 40, 0, 0), ask(64, 24, 0, 40), ask(10, 10, 10, 0)}}),
    [](const ::testing::TestParamInfo<PackCase>& info) { return info.param.name; });

// A picture of `width` x `height` pixels, each pixel's red and green its column and row.
Image gradient(int width, int height) {
    // Four bytes per pixel with no gaps between rows. Casting the width first makes the whole
    // product a size_t.
    Image image{width, height, PixelBytes(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
            // The casts keep the low eight bits, so column 256 would look like column 0; the
            // pictures compared pixel by pixel are far smaller.
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 7;
            p[3] = 255;
        }
    }
    return image;
}

// A border of 2 on each side turns 3 x 2 into 7 x 6. Corner (6, 5) maps to (4, 3) before clamping
// and to (2, 1), the last pixel, after it.
TEST(TexturePage, RepeatedEdgesCopyTheNearestEdgePixel) {
    const Image image = gradient(3, 2);
    const Image padded = withRepeatedEdges(image, 2);
    ASSERT_EQ(padded.width, 7);
    ASSERT_EQ(padded.height, 6);
    for (int y = 0; y < padded.height; ++y) {
        for (int x = 0; x < padded.width; ++x) {
            const Color4B expected =
                pixelAt(image, std::clamp(x - 2, 0, 2), std::clamp(y - 2, 0, 1));
            EXPECT_EQ(pixelAt(padded, x, y), expected) << x << ", " << y;
        }
    }
}

TEST(TexturePage, PicturesAreWrittenOncePaddedAtTheirPlaceAndDrawnFromThePage) {
    RefPtr<Texture> picture = Texture::create(gradient(5, 4), "gradient", {});
    TexturePage::place(picture.get());
    const Texture::PagePlace& place = picture->pagePlace();
    ASSERT_NE(place.pageTexture, nullptr);
    EXPECT_EQ(place.pageTexture->pixelsWide(), TexturePage::kSize);
    // The middle of the picture's rectangle in page coordinates, half its extent from the left and
    // top edges, must lead back to the picture.
    EXPECT_EQ(TexturePage::pictureAt(place.pageTexture, place.left + place.uScale / 2,
                                     place.top + place.vScale / 2),
              picture.get());

    // Both calls to writeNewPictures pass this same address, so the second is a repeat for the
    // same owner and must write nothing.
    const int owner = 0;
    std::vector<std::pair<int, int>> writtenAt;
    Image written;
    auto write = [&](const Image& pixels, int x, int y) {
        writtenAt.emplace_back(x, y);
        written = pixels;
        return true;
    };
    TexturePage::writeNewPictures(place.pageTexture, &owner, write);
    ASSERT_EQ(writtenAt.size(), 1u) << "the other pictures of the page are not this test's";
    // The place is that of the picture itself; the one-pixel border begins one column and one row
    // before it. That makes the written image 5 + 2 = 7 wide, and its far corner (6, 5) repeats
    // pixel (4, 3).
    EXPECT_EQ(writtenAt[0], std::pair(place.x - 1, place.y - 1));
    EXPECT_EQ(written.width, 7);
    EXPECT_EQ(pixelAt(written, 0, 0), pixelAt(gradient(5, 4), 0, 0));
    EXPECT_EQ(pixelAt(written, 6, 5), pixelAt(gradient(5, 4), 4, 3));
    EXPECT_EQ(picture->keptBytes(), 0u) << "the page holds the pixels now";
    TexturePage::writeNewPictures(place.pageTexture, &owner, write);
    EXPECT_EQ(writtenAt.size(), 1u) << "written once";

    // Its queue quad samples its rectangle of the page.
    RenderQueue queue;
    queue.add(picture.get(), quadOver({0, 0, 5, 4}, {255, 255, 255, 255}));
    ASSERT_EQ(queue.batches().size(), 1u);
    EXPECT_EQ(queue.batches()[0].textures[0], place.pageTexture);
    // The quad covers the picture without its border: it starts at place.x and ends 4 rows after
    // place.y.
    EXPECT_FLOAT_EQ(queue.quads()[0].topLeft.u, static_cast<float>(place.x) / TexturePage::kSize);
    EXPECT_FLOAT_EQ(queue.quads()[0].bottomRight.v,
                    static_cast<float>(place.y + 4) / TexturePage::kSize);
}

TEST(TexturePage, AFullPageOpensAnotherAndLargePicturesKeepTheirOwn) {
    // Ten of the largest pictures with their borders do not fit in one page.
    const Image large = gradient(TexturePage::kLargestPicture, TexturePage::kLargestPicture);
    std::vector<RefPtr<Texture>> pictures;
    std::set<Texture*> pagesUsed;
    for (int i = 0; i < 10; ++i) {
        pictures.emplace_back(Texture::create(large, "large", {}));
        TexturePage::place(pictures.back().get());
        pagesUsed.insert(pictures.back()->pagePlace().pageTexture);
    }
    EXPECT_GE(pagesUsed.size(), 2u);
    EXPECT_EQ(pagesUsed.count(nullptr), 0u);
    const size_t pages = TexturePage::pageCount();
    // References still waiting in the autorelease pool would keep pictures and their places alive,
    // so the pool is drained before pages are counted again.
    pictures.clear();
    AutoreleasePool::instance().drain();
    EXPECT_LT(TexturePage::pageCount(), pages) << "a page left empty goes";

    // One pixel too many in width is enough to be refused, even at a height of 2.
    RefPtr<Texture> tooWide =
        Texture::create(gradient(TexturePage::kLargestPicture + 1, 2), "too wide", {});
    TexturePage::place(tooWide.get());
    EXPECT_EQ(tooWide->pagePlace().pageTexture, nullptr);
}

using LabelPageTest = SceneTest;

TEST_F(LabelPageTest, ACountdownReusesItsLabelsPlaceEverySecond) {
    Label* clock = Label::create("01:00", "Arial", 24);
    ASSERT_NE(clock, nullptr);
    scene->addChild(clock);
    step();
    const size_t pages = TexturePage::pageCount();
    std::set<std::pair<int, int>> places;
    // Sixty different texts, from 00:59 down to 00:00, none equal to the 01:00 the label starts
    // with.
    for (int second = 59; second >= 0; --second) {
        char text[16];
        std::snprintf(text, sizeof text, "00:%02d", second);
        clock->setString(text);
        ASSERT_NE(clock->getTexture()->pagePlace().pageTexture, nullptr);
        places.emplace(clock->getTexture()->pagePlace().x, clock->getTexture()->pagePlace().y);
        step(60);
    }
    // The new text is placed while the old one is still held by the frame, so two places take
    // turns, whatever the number of seconds.
    EXPECT_LE(places.size(), 2u);
    EXPECT_EQ(TexturePage::pageCount(), pages);

    // A label that goes gives its place back.
    const std::pair<int, int> last{clock->getTexture()->pagePlace().x,
                                   clock->getTexture()->pagePlace().y};
    // The step lets the frame that held the old label pass before a new one asks for room. Either
    // of the places used so far may be the free one, so the check accepts any in the set.
    clock->removeFromParent();
    step();
    Label* again = Label::create("00:00", "Arial", 24);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(
        places.count({again->getTexture()->pagePlace().x, again->getTexture()->pagePlace().y}))
        << "not at " << last.first << ", " << last.second;
}

}  // namespace
}  // namespace engine
