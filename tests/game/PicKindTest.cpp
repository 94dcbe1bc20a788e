/*
 * Checks the record of a single picture: its lists of sure and unsure kinds, the matching of a
 * name against both, and its rotation type. The tests leave the objects from create() to the
 * autorelease pool, which TearDown drains after each test.
 */
#include "pic/PicKind.h"

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"

using Names = std::vector<std::string>;

class PicKindTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::instance().drain(); }
};

TEST_F(PicKindTest, ListsKeepOrderWithoutRepeats) {
    PicKind* kind = PicKind::create();
    kind->addSure("apple");
    kind->addSure("fruit");
    kind->addSure("apple");
    kind->addUnsure("ball");
    kind->addUnsure("apple");
    kind->addUnsure("ball");
    EXPECT_EQ(kind->getSureKinds(), (Names{"apple", "fruit"}));
    EXPECT_EQ(kind->getUnsureKinds(), (Names{"ball", "apple"}));
    // A name in both lists is in the combined list twice.
    EXPECT_EQ(kind->allKinds(), (Names{"apple", "fruit", "ball", "apple"}));
}

// Names match as whole strings with their case, so neither "apple" nor the beginning "Appl" finds
// "Apple".
TEST_F(PicKindTest, IsMeMatchesEitherListExactly) {
    PicKind* kind = PicKind::create();
    kind->addSure("Apple");
    kind->addUnsure("球");
    EXPECT_TRUE(kind->isMe("Apple"));
    EXPECT_TRUE(kind->isMe("球"));
    EXPECT_FALSE(kind->isMe("apple"));
    EXPECT_FALSE(kind->isMe("Appl"));
    EXPECT_FALSE(kind->isMe(""));
}

TEST_F(PicKindTest, RotationTypeStartsAtZeroAndIsClamped) {
    PicKind* kind = PicKind::create();
    EXPECT_EQ(kind->getRotaType(), RotaNone);
    // Pairs of the value set and the value read back: below 0 becomes 0, and above 3 becomes 3.
    const int cases[][2] = {{-5, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {2147483647, 3}};
    for (const auto& c : cases) {
        kind->setRotaType(c[0]);
        EXPECT_EQ(kind->getRotaType(), c[1]) << c[0];
    }
}
