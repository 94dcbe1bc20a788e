/*
 * Checks the picture catalogue: reading image sets from XML, grouping ordinary pictures by size,
 * keeping the specials of set P1 apart by name, and drawing pictures at random. The fixture loads
 * catalogue.xml into the shared instance before each test, so a test may load something else
 * without harm to the next. Tests of the odds set the generator so that the next draw has a known
 * fraction and hits the edge of a range. Tests of what can be drawn seed it and repeat the draw,
 * collecting the keys seen.
 */
#include "pic/PicData.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "NextRandom.h"
#include "ReadersFixture.h"

class PicDataTest : public ReadersTest {
protected:
    void SetUp() override {
        ReadersTest::SetUp();
        catalogue->loadFile("catalogue.xml");
    }
    // The keys of a bucket, in order.
    std::vector<std::string> bucketKeys(const std::string& sizeKey) const {
        std::vector<std::string> keys;
        // A missing bucket gives an empty list here, so tests for its absence call getBucket()
        // directly.
        if (const PicData::Bucket* bucket = catalogue->getBucket(sizeKey)) {
            for (const auto& info : *bucket) keys.push_back(info->key);
        }
        return keys;
    }
    PicData* catalogue = PicData::getInstance();
};

using Keys = std::vector<std::string>;

TEST_F(PicDataTest, ReadsOnlyTwoCharacterSetsBeginningWithP) {
    Keys keys;
    for (const auto& info : catalogue->getPictures()) keys.push_back(info->key);
    // P2_bell is listed twice because ordinary pictures with the same key are both kept, in file
    // order, unlike specials, where the later one replaces the earlier.
    EXPECT_EQ(keys,
              (Keys{"P2_apple", "P2_pear", "P2_kite", "P2_drum", "P2_bell", "P2_bell", "PA_leaf"}));
    EXPECT_EQ(catalogue->specialCount(), 5u);
}

TEST_F(PicDataTest, FillsEachEntryFromItsAttributes) {
    const PicInfo* apple = catalogue->getPictures()[0];
    EXPECT_EQ(apple->name, "apple");
    EXPECT_EQ(apple->setName, "P2");
    EXPECT_EQ(apple->imageFile, readersFixture("atlas/p2.png"));
    EXPECT_EQ((std::vector<int>{apple->xPos, apple->yPos, apple->width, apple->height}),
              (std::vector<int>{10, 20, 119, 41}));
    EXPECT_EQ(apple->animNum, 1) << "no AnimNum means one frame";
    const PicInfo* bell = catalogue->getPictures()[4];
    EXPECT_EQ((std::vector<int>{bell->xPos, bell->yPos, bell->animNum}),
              (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(catalogue->getPictures()[6]->imageFile, readersFixture("atlas/pa.png"));
}

// Text without a leading number keeps the default, so AnimNum "x" stays 1 while "0" really sets 0.
// Fractions are cut, and values too large for an int are held at its limits.
TEST_F(PicDataTest, ReadsIntegerAttributesAsDecimalsKeepingDefaults) {
    struct Case {
        const char* width;
        const char* animNum;
        int expectedWidth, expectedAnimNum;
    };
    const Case cases[] = {{"abc", "x", 0, 1},     {"-12", "0", -12, 0},
                          {"12px", "3.9", 12, 3}, {"99999999999", "-99999999999", INT_MAX, INT_MIN},
                          {"", "", 0, 1},         {" 7", "+2", 7, 2}};
    for (const Case& c : cases) {
        catalogue->loadXml(std::string("<r><Imageset Name=\"P2\"><Image Name=\"a\" Width=\"") +
                           c.width + "\" AnimNum=\"" + c.animNum + "\"/></Imageset></r>");
        ASSERT_EQ(catalogue->getPictures().size(), 1u);
        EXPECT_EQ(catalogue->getPictures()[0]->width, c.expectedWidth) << c.width;
        EXPECT_EQ(catalogue->getPictures()[0]->animNum, c.expectedAnimNum) << c.animNum;
    }
}

TEST_F(PicDataTest, ALaterSpecialOfTheSameNameReplacesTheEarlier) {
    const PicInfo* coin = catalogue->getSpecial("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->xPos, 300);
    EXPECT_EQ(coin->key, "P1_coin");
    EXPECT_EQ(catalogue->getSpecial("time")->animNum, 4);
    EXPECT_EQ(catalogue->getSpecial("apple"), nullptr);
}

// Width and height are each cut down to a multiple of 40: the apple's 119 x 41 becomes 80_40, and
// 95 x 130 becomes 80_120. A side below 40 gives 0.
TEST_F(PicDataTest, BucketsBySizeTruncatedToMultiplesOf40) {
    EXPECT_EQ(bucketKeys("80_40"), (Keys{"P2_apple", "P2_pear"}));
    EXPECT_EQ(bucketKeys("80_120"), (Keys{"P2_kite"}));
    EXPECT_EQ(bucketKeys("120_80"), (Keys{"P2_drum"}));
    EXPECT_EQ(bucketKeys("40_40"), (Keys{"P2_bell", "P2_bell"}));
    EXPECT_EQ(bucketKeys("200_160"), (Keys{"PA_leaf"}));
    EXPECT_EQ(catalogue->getBucket("60_60"), nullptr) << "specials have no bucket";
    EXPECT_EQ(PicData::sizeKeyOf(95, 130), "80_120");
    EXPECT_EQ(PicData::sizeKeyOf(39, 0), "0_0");
}

// A missing file, an empty one and one that is not a catalogue must each leave the seven pictures
// and five specials that SetUp loaded.
TEST_F(PicDataTest, ABadFileLeavesThePreviousContent) {
    for (const char* path : {"no/such/image.xml", "empty.txt", "kinds.txt"}) {
        catalogue->loadFile(path);
        EXPECT_EQ(catalogue->getPictures().size(), 7u) << path;
        EXPECT_EQ(catalogue->specialCount(), 5u) << path;
    }
    EXPECT_TRUE(engine::Log::contains("catalogue not read")) << "the malformed file is logged";
}

TEST_F(PicDataTest, ReloadingReplacesTheContentButHeldEntriesStayValid) {
    engine::RefPtr<PicInfo> held = catalogue->getPictures()[0];
    catalogue->loadXml(R"(<r><Imageset Name="P9"><Image Name="one" Width="50"/></Imageset></r>)");
    // Draining drops references still waiting in the pool, so the old entry lives on through the
    // held pointer alone when it is read below.
    engine::AutoreleasePool::instance().drain();
    ASSERT_EQ(catalogue->getPictures().size(), 1u);
    EXPECT_EQ(catalogue->getPictures()[0]->key, "P9_one");
    EXPECT_EQ(catalogue->specialCount(), 0u);
    EXPECT_EQ(catalogue->getBucket("80_40"), nullptr);
    EXPECT_EQ(held->key, "P2_apple");
}

TEST_F(PicDataTest, BuildingAnotherCatalogueLogs) {
    PicData other;
    EXPECT_TRUE(engine::Log::contains("use getInstance()"));
}

// The lower edge of a range belongs to it: from 0.91 up is time, from 0.9 coin, from 0.75 boxOpen,
// from 0.6 shitExplode, and the rest is bombExplode. That makes a coin about 1 draw in 100. The
// cases sit in pairs on both sides of an edge, so changing a comparison from >= to > fails here.
TEST_F(PicDataTest, SpecialOddsOfANormalField) {
    struct Case {
        float u;
        const char* expected;
    };
    const Case cases[] = {{1.0f, "time"},
                          {0.91f, "time"},
                          {0.9099999f, "coin"},
                          {0.9f, "coin"},
                          {0.8999999f, "boxOpen"},
                          {0.75f, "boxOpen"},
                          {0.7499999f, "shitExplode"},
                          {0.6f, "shitExplode"},
                          {0.5999999f, "bombExplode"},
                          {0.0f, "bombExplode"}};
    for (const Case& c : cases) {
        setNextRandomValue(randomValueForFraction(c.u));
        const PicInfo* special = catalogue->rolSpecial();
        ASSERT_NE(special, nullptr) << c.u;
        EXPECT_EQ(special->name, c.expected) << c.u;
    }
}

// Here the upper edge belongs to the range, the reverse of the normal field: 0.25 is still coin
// and 0.2500001 is boxOpen. Exactly 0 lies outside the coin range and falls through to
// bombExplode, as do values above 0.75.
TEST_F(PicDataTest, SpecialOddsOfACoinLevel) {
    struct Case {
        float u;
        const char* expected;
    };
    const Case cases[] = {
        {0.0f, "bombExplode"},   {0.0000001f, "coin"},        {0.25f, "coin"},
        {0.2500001f, "boxOpen"}, {0.5f, "boxOpen"},           {0.5000001f, "shitExplode"},
        {0.75f, "shitExplode"},  {0.7500001f, "bombExplode"}, {1.0f, "bombExplode"}};
    for (const Case& c : cases) {
        setNextRandomValue(randomValueForFraction(c.u));
        EXPECT_EQ(catalogue->rolSpecialCoinGate()->name, c.expected) << c.u;
        // The call above used up the prepared value, so it is set again to give anySPPicInfo() the
        // same fraction.
        setNextRandomValue(randomValueForFraction(c.u));
        EXPECT_EQ(catalogue->anySPPicInfo()->name, c.expected) << c.u;
    }
}

TEST_F(PicDataTest, AnyPicInfoIsOrdinaryUpTo0Point9) {
    // u = 0.9 keeps an ordinary picture; the next value then picks pictures[floor(7 x u)].
    setNextRandomValue(randomValueForFraction(0.9f));
    const PicInfo* picked = catalogue->anyPicInfo();
    ASSERT_NE(picked, nullptr);
    // The second draw is not set by the test, so which picture comes is left open and just its set
    // is checked.
    EXPECT_EQ(picked->setName.substr(0, 1), "P");
    EXPECT_NE(picked->setName, "P1");

    // Just above 0.9 the draw turns to the specials, so the edge itself still belongs to the
    // ordinary pictures.
    setNextRandomValue(randomValueForFraction(0.9000001f));
    const PicInfo* special = catalogue->anyPicInfo();
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->setName, "P1");
}

TEST_F(PicDataTest, AnyPicInfoDrawsEveryOrdinaryPicture) {
    // A fixed seed makes the 4000 draws the same on each run, so the share of specials cannot fail
    // by chance.
    srand48(11);
    std::set<std::string> seen;
    int specials = 0;
    for (int i = 0; i < 4000; ++i) {
        const PicInfo* info = catalogue->anyPicInfo();
        ASSERT_NE(info, nullptr);
        if (info->setName == "P1")
            ++specials;
        else
            seen.insert(info->key);
    }
    // The seven ordinary entries give six keys, because the two bells share one.
    EXPECT_EQ(seen, (std::set<std::string>{"P2_apple", "P2_pear", "P2_kite", "P2_drum", "P2_bell",
                                           "PA_leaf"}));
    // A tenth of the draws is 400, and the tolerance accepts about 320 to 480.
    EXPECT_NEAR(specials / 4000.0, 0.1, 0.02);
}

TEST_F(PicDataTest, AnEmptyCatalogueAnswersNone) {
    // This is valid XML without pictures, so it empties the catalogue, whereas a bad file would
    // leave the old content.
    catalogue->loadXml("<r/>");
    // A fraction of 0 takes the ordinary branch of anyPicInfo(), which then has no picture to pick
    // from.
    setNextRandomValue(0);
    EXPECT_EQ(catalogue->anyPicInfo(), nullptr);
    EXPECT_EQ(catalogue->rolSpecial(), nullptr);
    EXPECT_EQ(catalogue->anyPicInfoBySize(80, 40, ""), nullptr);
}

// When a bucket holds nothing but the excluded key, both sides shrink by 40 and the search goes
// on: 130 x 90 starts at 120_80 and moves to 80_40. From 80_120 the next size is 40_80, which has
// no bucket, so the excluded picture itself is returned. If the starting size has no bucket, the
// answer is null and no walk begins.
TEST_F(PicDataTest, AnyPicInfoBySizeWalksDiagonallyToSmallerSizes) {
    struct Case {
        const char* name;
        int width, height;
        const char* excluded;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {"no bucket of that size", 300, 300, "", {}},
        {"a bucket of several", 119, 79, "P2_kite", {"P2_apple", "P2_pear"}},
        {"never the excluded one", 80, 40, "P2_apple", {"P2_pear"}},
        {"a bucket of one", 130, 90, "P2_apple", {"P2_drum"}},
        {"only the excluded one: one step down", 130, 90, "P2_drum", {"P2_apple", "P2_pear"}},
        {"walk ends: the excluded one", 95, 130, "P2_kite", {"P2_kite"}},
        {"every picture excluded: bucket exhausted", 45, 45, "P2_bell", {"P2_bell"}},
    };
    srand48(5);
    for (const Case& c : cases) {
        std::set<std::string> seen;
        // With two candidates, 50 draws are enough to see both, and the seed above keeps the
        // outcome the same on each run.
        for (int i = 0; i < 50; ++i) {
            const PicInfo* info = catalogue->anyPicInfoBySize(c.width, c.height, c.excluded);
            if (info) seen.insert(info->key);
        }
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

TEST_F(PicDataTest, AnyPicInfoBySizeStaysInsideIntAtTheExtremes) {
    catalogue->loadXml(R"(<r><Imageset Name="P2">
        <Image Name="a" Width="-2147483648" Height="-2147483648"/>
        <Image Name="b" Width="-2147483600" Height="-2147483600"/></Imageset></r>)");
    // Picture b is in the bucket of -2147483600 and a in that of -2147483640, since -2147483648 is
    // cut toward zero. With b excluded, one step of 40 reaches a.
    const PicInfo* info = catalogue->anyPicInfoBySize(-2147483600, -2147483600, "P2_b");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->key, "P2_a");
    // A further step from a's bucket would be -2147483680, which an int cannot hold, so the walk
    // has to end and return the excluded picture.
    EXPECT_EQ(catalogue->anyPicInfoBySize(-2147483648, -2147483648, "P2_a")->key, "P2_a");
}
