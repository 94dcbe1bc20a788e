// Sizing and filling the field, and the kinds queries of a filled field.
#include <cmath>
#include <set>

#include "FieldFixture.h"
#include "pic/Cells.h"

namespace {

// The cells a box's footprint covers, from where it was put and how it is turned.
struct Footprint {
    // The first four count cells of 25 units from the bottom left. Width and height are the
    // picture's unscaled size, exchanged if it lies on its side.
    int col, row, cols, rows;
    float width, height;
};

bool isQuarterTurned(const PicBox* box) {
    const float turn = std::fabs(box->getView()->getRotation());
    // A tilt of up to 18 degrees leaves an upright picture within 18, a quarter turn between 72
    // and 108 and a half turn between 162 and 198, so these limits tell them apart.
    return turn > 45 && turn < 135;
}

Footprint footprintOf(const PicBox* box) {
    const PicInfo* info = box->getInfo();
    const bool swapped = isQuarterTurned(box);
    const auto w = static_cast<float>(swapped ? info->height : info->width);
    const auto h = static_cast<float>(swapped ? info->width : info->height);
    // A box is centred half its unscaled size from the corner of its first cell, although it is
    // drawn at 0.8. The full size is therefore taken off to get back to that corner.
    const engine::Vec2 corner = box->getRestPosition() - engine::Vec2(w / 2, h / 2);
    auto cells = [](float units) {
        // A part of a cell counts as a whole one: 40 units become 32 at field scale and need two
        // cells, while 30 become 24 and need one.
        return static_cast<int>(std::ceil(static_cast<double>(units * 0.8f) / 25));
    };
    // Rounding comes before the division because the corner is the result of float arithmetic. A
    // value of 49.999 would otherwise be cut to 49 and land in column 1 instead of 2.
    return {static_cast<int>(std::lround(corner.x)) / 25,
            static_cast<int>(std::lround(corner.y)) / 25,
            cells(w),
            cells(h),
            w,
            h};
}

class PlacementTest : public FieldTest {};

}  // namespace

TEST_F(PlacementTest, TheFieldIsSizedByChapterAndMode) {
    loadFixture("mixed.xml");
    // The width is widened in single precision: 2880 x 1.05f is just under 3024.
    struct Case {
        int chapter;
        GameMode mode;
        int width;
    };
    // The given width of 2880 is kept up to chapter 3, then grows by 5, 10 and 15 per cent at
    // chapters 4, 6 and 8. Endless play follows its chapter, and a ranked game doubles the width
    // whatever the chapter.
    for (const Case& c :
         {Case{1, ModeNormal, 2880}, Case{3, ModeNormal, 2880}, Case{4, ModeNormal, 3023},
          Case{5, ModeEndless, 3023}, Case{6, ModeNormal, 3168}, Case{7, ModeNormal, 3168},
          Case{8, ModeNormal, 3312}, Case{7, ModeRanked, 5760}, Case{1, ModeRanked, 5760}}) {
        UserData::getInstance()->setBigLevel(c.chapter);
        StageConfig::getInstance()->gameMode = c.mode;
        PicWorld* world = PicWorld::create(2880, 456, 50);
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->getWorldWidth(), c.width) << "chapter " << c.chapter;
        // The margin of 50 is taken off at both top and bottom: 456 - 100 = 356.
        EXPECT_EQ(world->getWorldHeight(), 356);
        // Only whole cells count, so 3023 units give 120 columns with 23 units left over, and 356
        // units give 14 rows.
        EXPECT_EQ(world->getCols(), c.width / 25);
        EXPECT_EQ(world->getRows(), 14);
        EXPECT_EQ(world->getPicsLayer()->getPositionY(), 50);
        EXPECT_EQ(world->getEffectLayer()->getPosition(), world->getPicsLayer()->getPosition());
        EXPECT_TRUE(world->isTouchEnabled());
    }
}

TEST_F(PlacementTest, FootprintsRoundUpToWholeCellsAtFieldScale) {
    loadFixture("mixed.xml");
    // The height loses the margin twice, so 100 units remain for the rows. The last argument
    // leaves the field empty, ready for boxes put in by hand.
    PicWorld* world = showField({250, 200, 50}, false);  // 10 columns, 4 rows
    PicInfo* bell = PicData::getInstance()->getBucket("40_40")->front();
    struct Case {
        float width, height;
        int index;
        bool placed;
        std::vector<int> taken;
    };
    // Cell indexes run along a row from the left and then up, ten to a row, so 9 is the right end
    // of the bottom row and 30 starts the top one. The widest case is 312.6 x 0.8 = 250.08, just
    // over the field.
    for (const Case& c : {
             Case{30, 30, 0, true, {0}},      // 24 units: one cell
             Case{40, 30, 0, true, {0, 1}},   // 32 units: two columns
             Case{30, 40, 0, true, {0, 10}},  // and two rows
             Case{40, 40, 9, false, {}},      // would wrap to the next row
             Case{30, 30, 9, true, {9}},      // the last column still fits 24 units
             Case{40, 30, 8, true, {8, 9}},   // 200 + 32 <= 250
             Case{30, 40, 30, false, {}},     // the top row has no row above it
             Case{30, 30, 39, true, {39}},    // the last cell
             Case{312.6f, 30, 0, false, {}},  // wider than the field
         }) {
        // Every case gets free cells. Boxes from earlier cases stay in the world but do not block
        // later ones, because occupancy is judged by the cells passed in.
        Cells cells;
        cells.init(40);
        // The size comes from the arguments and not from the picture, so one picture can stand in
        // for every shape.
        EXPECT_EQ(world->tryPutBox(cells, c.index, bell, c.width, c.height, nullptr, false, 0),
                  c.placed)
            << c.width << " x " << c.height << " at " << c.index;
        // Comparing the full list of taken cells also catches a cell marked outside the footprint,
        // and for a refused case it proves that none was marked.
        std::vector<int> taken;
        for (uint32_t i = 0; i < cells.size(); ++i) {
            if (cells.getCellAt(i)) taken.push_back(static_cast<int>(i));
        }
        EXPECT_EQ(taken, c.taken) << c.width << " x " << c.height << " at " << c.index;
    }
}

TEST_F(PlacementTest, APictureIsNeverPutOverATakenCellOrAcrossTheRightEdge) {
    loadFixture("mixed.xml");
    PicWorld* world = showField({250, 200, 50}, false);
    PicInfo* bell = PicData::getInstance()->getBucket("40_40")->front();
    Cells cells;
    cells.init(40);
    // A 40 x 40 picture at cell 0 needs cells 0, 1, 10 and 11, so its far corner is blocked while
    // its first cell is free.
    cells.setCellAt(true, 11, 1);
    EXPECT_FALSE(world->tryPutBox(cells, 0, bell, 40, 40, nullptr, false, 0));
    // The whole footprint has to be checked before any cell is marked; otherwise refused tries
    // would leave holes that later pictures could not use.
    EXPECT_FALSE(cells.getCellAt(0)) << "a failed try takes nothing";
    // 225 + 0.8 x 40 = 257 > 250 although cell 9 is free.
    EXPECT_FALSE(world->tryPutBox(cells, 9, bell, 40, 30, nullptr, false, 0));
    EXPECT_TRUE(world->getBoxes().empty());
}

TEST_F(PlacementTest, APlacedBoxSitsAtItsFootprintCentreAtFieldScale) {
    loadFixture("mixed.xml");
    PicWorld* world = showField({250, 200, 50}, false);
    PicInfo* bell = PicData::getInstance()->getBucket("40_40")->front();
    PicKind* kind = PicKind::create();
    Cells cells;
    cells.init(40);
    // Cell 12 is column 2 of row 1, so its corner is at 50, 25. Half of the unscaled 40 x 60 is
    // added to reach the centre.
    ASSERT_TRUE(world->tryPutBox(cells, 12, bell, 40, 60, kind, false, 0));
    ASSERT_EQ(world->getBoxes().size(), 1u);
    PicBox* box = world->getBoxes().front();
    EXPECT_EQ(box->getPosition(), engine::Vec2(50 + 20, 25 + 30));
    EXPECT_FLOAT_EQ(box->getScale(), 0.8f);
    EXPECT_EQ(box->getInfo(), bell);
    EXPECT_EQ(box->getKind(), kind);
    EXPECT_EQ(box->getParent(), world->getPicsLayer());
}

TEST_F(PlacementTest, ATurningPictureThatDoesNotFitAQuarterTurnIsTriedHalfTurnedAtTheSameCell) {
    loadFixture("turning.xml");  // one 40 x 130 picture of rotation type 3
    // 8 columns, 5 rows: quarter-turned it takes 5 x 2 cells, half-turned 2 x 5.
    PicWorld* world = showField({200, 225, 50});
    const std::vector<PicBox*> boxes = world->getBoxes();
    // After these three only the right column and five cells of the top row are free, and both
    // strips are one cell thick, too thin for either shape.
    ASSERT_EQ(boxes.size(), 3u);
    struct Expected {
        engine::Vec2 centre;
        float turn;
    };
    // Each centre is the cell's corner plus half the turned size. Cell 5 is at 125, 0 and leaves
    // three columns, so the half turn gives 125 + 20 and 0 + 65. Cell 16 is column 0 of row 2,
    // giving 0 + 65 and 50 + 20.
    const Expected expected[] = {
        {{65, 20}, 90},    // cell 0, turned a quarter
        {{145, 65}, 180},  // cell 5: five columns do not fit, two do
        {{65, 70}, 90},    // cell 16, above the first
    };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i]->getPosition(), expected[i].centre) << i;
        const float turn = std::fabs(boxes[i]->getView()->getRotation());
        // The random tilt comes on top of the turn, so the rotation is compared by its distance
        // from the expected one.
        const float tilt = std::fabs(turn - expected[i].turn);
        EXPECT_GE(tilt, 1) << i;
        EXPECT_LE(tilt, 18) << i;
    }
}

TEST_F(PlacementTest, AFixedSeedGivesTheSamePlacements) {
    loadFixture("mixed.xml");
    auto placements = [this] {
        // The seed is set again before each field is built, so both builds draw the same random
        // sequence.
        srand48(42);
        PicWorld* world = showField({1000, 456, 50});
        std::vector<std::pair<std::string, engine::Vec2>> placed;
        for (PicBox* box : world->getBoxes())
            placed.emplace_back(box->getInfo()->key, box->getPosition());
        return placed;
    };
    const auto first = placements();
    const auto second = placements();
    EXPECT_EQ(first, second);
    // Two empty or nearly empty fields would also be equal, so a fair number of boxes is required.
    EXPECT_GT(first.size(), 20u);
}

TEST_F(PlacementTest, EachSpecialNameIsDrawnAtMostThreeTimesExceptOnTheCoinField) {
    loadFixture("mixed.xml");
    auto specialsOn = [](PicWorld* world) {
        std::map<std::string, int> count;
        for (PicBox* box : world->getBoxes()) {
            if (box->getInfo()->setName == "P1") ++count[box->getInfo()->name];
        }
        return count;
    };
    // The extra width makes room for many more draws, giving a name the chance to pass the limit
    // if it were not kept.
    PicWorld* normal = showField({5000, 456, 50});
    for (const auto& [name, n] : specialsOn(normal)) EXPECT_LE(n, 3) << name;
    EXPECT_FALSE(specialsOn(normal).empty());

    PicWorld* coins = showField({2880, 456, 50}, true, 1, ModeCoinBonus);
    const auto onCoinField = specialsOn(coins);
    int total = 0;
    for (const auto& [name, n] : onCoinField) total += n;
    // The special count matches the number of boxes only if no ordinary picture got onto the coin
    // field.
    EXPECT_EQ(total, static_cast<int>(coins->getBoxes().size())) << "only special pictures";
    // Looking the name up with at throws if it is missing, so an absent picture fails the test
    // instead of counting as zero.
    EXPECT_GT(onCoinField.at("bombExplode"), 3);
    EXPECT_GT(onCoinField.at("coin"), 3);
}

TEST_F(PlacementTest, TheRealCatalogueFillsTheFieldWithoutOverlapOrOverflow) {
    loadRealContent();
    for (const auto& [chapter, mode] : {std::pair{1, ModeNormal}, std::pair{7, ModeNormal},
                                        std::pair{1, ModeRanked}, std::pair{3, ModeCoinBonus}}) {
        // Each combination has its own fixed seed, which makes a failure repeatable.
        srand48(chapter * 100 + mode);
        PicWorld* world = showField({}, true, chapter, mode);
        const int cols = world->getCols();
        // One entry per cell holds the index of the box covering it, or -1 while it is free, so an
        // overlap can name the earlier box.
        std::vector<int> owner(static_cast<std::size_t>(cols * world->getRows()), -1);
        const std::vector<PicBox*> boxes = world->getBoxes();
        ASSERT_GT(boxes.size(), 50u);
        int covered = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            const PicBox* box = boxes[b];
            // The kind must be the very object held by the kind data, since pointers are compared.
            EXPECT_EQ(box->getKind(), PicKindData::getInstance()->getKind(box->getInfo()->key));
            const Footprint f = footprintOf(box);
            const float x = static_cast<float>(f.col * 25);
            const float y = static_cast<float>(f.row * 25);
            // The edges are checked with the scaled size measured from the cell corner, which is
            // how a placement is judged. Rounded-up cells would be too strict.
            EXPECT_LE(x + 0.8f * f.width, static_cast<float>(world->getWorldWidth()));
            EXPECT_LE(y + 0.8f * f.height, static_cast<float>(world->getWorldHeight()));
            for (int r = 0; r < f.rows; ++r) {
                for (int c = 0; c < f.cols; ++c) {
                    int& cell = owner[static_cast<std::size_t>((f.row + r) * cols + f.col + c)];
                    EXPECT_EQ(cell, -1) << box->getInfo()->key << " overlaps box " << cell;
                    cell = static_cast<int>(b);
                    ++covered;
                }
            }
        }
        // More than 80 per cent of the cells must be covered; a field of 1610 cells needs over
        // 1288. Empty space inside a footprint counts as covered, because whole cells are added
        // up.
        EXPECT_GT(covered, static_cast<int>(owner.size()) * 8 / 10)
            << "chapter " << chapter << " mode " << mode << " is too sparse";
    }
}

TEST_F(PlacementTest, KindsInTheWorldCountEveryListedKindOfEveryBox) {
    loadFixture("mixed.xml");
    PicWorld* world = showField({250, 200, 50}, false);
    PicData* catalogue = PicData::getInstance();
    PicKindData* kinds = PicKindData::getInstance();
    Cells cells;
    cells.init(40);
    int index = 0;
    for (const char* key : {"P2_apple", "P2_pear", "P2_plum", "P2_bell"}) {
        PicInfo* info = nullptr;
        for (const auto& picture : catalogue->getPictures()) {
            if (picture->key == key) info = picture.get();
        }
        ASSERT_NE(info, nullptr);
        // At 30 x 30 each picture takes a single cell, so the four stand side by side in cells 0
        // to 3.
        ASSERT_TRUE(world->tryPutBox(cells, index, info, 30, 30, kinds->getKind(key), false, 0));
        ++index;
    }
    // A box adds one to every kind it lists, so the total of seven is more than the four boxes:
    // three of them share the fruit kind.
    const std::map<std::string, int> expected = {
        {"apple", 1}, {"ball", 1}, {"fruit", 3}, {"pear", 1}, {"plum", 1}};
    EXPECT_EQ(world->getKindsInWorld(), expected);
}

TEST_F(PlacementTest, LocatingAKindScrollsToItsFirstPictureWithinTheLimitsAndSwingsIt) {
    loadRealContent();
    PicWorld* world = showField();
    const std::vector<PicBox*> boxes = world->getBoxes();
    // A kind whose first picture lies far to the right.
    PicBox* target = nullptr;
    std::string kindName;
    for (PicBox* box : boxes) {
        // Boxes without a kind, or with an empty list, cannot be located by name.
        if (!box->getKind() || box->getKind()->allKinds().empty()) continue;
        const std::string name = box->getKind()->allKinds().front();
        // Locating stops at the first box in field order that has the kind. A candidate is
        // therefore usable only if no earlier box answers to the same name.
        bool earlier = false;
        for (PicBox* other : boxes) {
            if (other == box) break;
            if (other->getKind() && other->getKind()->isMe(name)) earlier = true;
        }
        // The range keeps the target away from both ends of the field, where the scroll limits
        // would stop it from reaching the middle of the screen.
        if (!earlier && box->getPositionX() > 1500 && box->getPositionX() < 2400) {
            target = box;
            kindName = name;
            break;
        }
    }
    ASSERT_NE(target, nullptr);
    world->locatePicByKind(kindName);
    const float x = world->getPicsLayer()->getPositionX();
    // The target is brought to the screen's middle at 400: a picture at 1800 puts the layer at
    // -1400. The effect layer and the stored offset must move along with it.
    EXPECT_FLOAT_EQ(x, 400 - target->getPositionX());
    EXPECT_FLOAT_EQ(world->getEffectLayer()->getPositionX(), x);
    EXPECT_FLOAT_EQ(world->getScrollOffset(), x);
    h.seconds(0.3);
    // The swing goes to fixed rotations of -30 and then 30, whatever tilt the picture had before.
    EXPECT_NEAR(target->getView()->getRotation(), -30, 2.1) << "swung to the left";
    h.seconds(0.3);
    EXPECT_NEAR(target->getView()->getRotation(), 30, 2.1) << "and back to the right";

    // An unknown name must leave the view where the last search put it.
    world->locatePicByKind("no such kind");
    EXPECT_FLOAT_EQ(world->getPicsLayer()->getPositionX(), x);
    EXPECT_FLOAT_EQ(world->getScrollOffset(), x);
}
