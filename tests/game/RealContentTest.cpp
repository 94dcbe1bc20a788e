// The readers against the game's own content in Resources.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ReadersFixture.h"
#include "level/LevelData.h"
#include "pic/PicData.h"
#include "pic/PicKindData.h"

namespace {

// Reads the repository's own Resources, after emptying the holders so that a file that is not
// found cannot pass on what an earlier test left.
class RealContentTest : public GameContentTest {
protected:
    // The base set-up has to run first because it points the search paths at Resources. The
    // holders are singletons that outlive a test, so both are loaded with empty content here.
    void SetUp() override {
        GameContentTest::SetUp();
        PicData::getInstance()->loadXml("<empty/>");
        PicKindData::getInstance()->parser("");
    }
};

}  // namespace

TEST_F(RealContentTest, TheCatalogueHasEverySpecialAndAPartnerForEverySwap) {
    PicData* catalogue = PicData::getInstance();
    catalogue->loadFile("image.xml");
    // Stops the test on an empty catalogue, since the loop over the pictures below would then pass
    // without checking one.
    ASSERT_FALSE(catalogue->getPictures().empty());
    for (const char* name : {"time", "coin", "boxOpen", "shitExplode", "bombExplode"}) {
        const PicInfo* special = catalogue->getSpecial(name);
        ASSERT_NE(special, nullptr) << name;
        EXPECT_FALSE(special->imageFile.empty()) << name;
        EXPECT_GE(special->animNum, 1) << name;
    }
    // A fixed seed makes picks drawn from the lrand48 stream the same on each run.
    srand48(3);
    for (const auto& info : catalogue->getPictures()) {
        EXPECT_FALSE(info->imageFile.empty()) << info->key;
        // The third argument is the key to avoid. Getting that same key back means no other
        // picture of this width and height was found to swap with.
        const PicInfo* partner = catalogue->anyPicInfoBySize(info->width, info->height, info->key);
        ASSERT_NE(partner, nullptr) << info->key;
        EXPECT_NE(partner->key, info->key) << info->key << " has no swap partner";
    }
}

TEST_F(RealContentTest, EveryKindsRecordNamesACataloguePicture) {
    PicData* catalogue = PicData::getInstance();
    catalogue->loadFile("image.xml");
    PicKindData* kinds = PicKindData::getInstance();
    kinds->loadFile("data/info.txt");
    ASSERT_GT(kinds->count(), 0u);
    std::size_t withKinds = 0;
    for (const auto& info : catalogue->getPictures()) {
        const PicKind* kind = kinds->getKind(info->key);
        // A picture may have no kinds record; only the reverse, a record without a picture, fails
        // the test.
        if (!kind) continue;
        ++withKinds;
        EXPECT_FALSE(kind->allKinds().empty()) << info->key;
    }
    // Records are reached only through picture keys, so a record whose key matches no picture is
    // never counted: with 10 records and one unknown key, withKinds stops at 9.
    EXPECT_EQ(withKinds, kinds->count()) << "a kinds record names no catalogue picture";
    EXPECT_EQ(kinds->getKind("P1_time"), nullptr);
}
TEST_F(RealContentTest, TheLevelFileHasSevenChaptersOfWellFormedPoints) {
    LevelData* levels = LevelData::getInstance();
    levels->loadFile("data/level.txt");
    ASSERT_GE(levels->getLevelNum(), 7);
    for (int chapter = 1; chapter <= levels->getLevelNum(); ++chapter) {
        const LevelMapData* map = levels->getLevelData(chapter);
        ASSERT_NE(map, nullptr);
        int levelPoints = 0;
        // Chapters and points are both numbered from 1, so the loops run up to and including the
        // count.
        for (int i = 1; i <= map->count(); ++i) {
            std::vector<std::string> tokens;
            LevelData::splitString(*map->getOneMapPoints(i), " ", tokens);
            ASSERT_EQ(tokens.size(), 3u) << "chapter " << chapter << " point " << i;
            char* end = nullptr;
            // strtod leaves end at the first character it could not use, so a '\0' there shows the
            // number ran to the end of the token; "150.5" passes and "150.5x" does not.
            std::strtod(tokens[0].c_str(), &end);
            EXPECT_EQ(*end, '\0') << tokens[0];
            std::strtod(tokens[1].c_str(), &end);
            EXPECT_EQ(*end, '\0') << tokens[1];
            const long type = std::strtol(tokens[2].c_str(), &end, 10);
            EXPECT_EQ(*end, '\0') << tokens[2];
            EXPECT_TRUE(type >= 0 && type <= 3) << tokens[2];
            // Type 0 is valid but does not count as a level point, so a chapter made only of type
            // 0 points fails below.
            if (type != 0) ++levelPoints;
        }
        EXPECT_GT(levelPoints, 0) << "chapter " << chapter;
    }
}
