/*
 * Checks the text format that gives a picture its kinds. A line holds the picture's key, its sure
 * kinds, a bar, its unsure kinds and a rotation number, separated by spaces. The shared
 * PicKindData keeps one record per key, and parser() replaces the whole set of records with those
 * of the new text. loadFile() hands over the file's text, but keeps the old records if there is
 * none.
 */
#include "pic/PicKindData.h"

#include <gtest/gtest.h>

#include "ReadersFixture.h"

using Names = std::vector<std::string>;

class PicKindDataTest : public ReadersTest {
protected:
    PicKindData* kinds = PicKindData::getInstance();
};

// A line is recorded when a bar stands as a token of its own with something after it, so "cup\t|"
// does not count as having one. The number token ends the list: in "ball 0 bowl 2" the rotation is
// 0 and bowl is dropped. Rotation numbers above 3 become 3, and repeated kinds are kept once.
TEST_F(PicKindDataTest, ReadsEachLineByTheGrammar) {
    struct Case {
        const char* line;
        bool recorded;
        Names sure, unsure;
        int rotaType;
    };
    const Case cases[] = {
        {"P2_cup cup fruit | ball 1", true, {"cup", "fruit"}, {"ball"}, 1},
        {"P2_cup cup", false, {}, {}, 0},
        {"P2_cup cup |", false, {}, {}, 0},
        {"P2_cup", false, {}, {}, 0},
        {"", false, {}, {}, 0},
        {"P2_cup | 2", true, {}, {}, 2},
        {"P2_cup cup | 7", true, {"cup"}, {}, 3},
        {"P2_cup cup | x", true, {"cup"}, {}, 0},
        {"P2_cup cup | ball 2\r", true, {"cup"}, {"ball"}, 2},
        {"P2_cup cup | ball 12a", true, {"cup"}, {"ball"}, 3},
        {"P2_cup cup | ball 0 bowl 2", true, {"cup"}, {"ball"}, 0},
        {"  P2_cup   cup  cup |  ball   ball 1  ", true, {"cup"}, {"ball"}, 1},
        {"P2_cup cup\t| ball 1", false, {}, {}, 0},
        // Without a number token the last unsure kind is read for the rotation too.
        {"P2_cup cup | ball bowl", true, {"cup"}, {"ball", "bowl"}, 0},
        {"P2_cup cup | ball 2b3", true, {"cup"}, {"ball", "2b3"}, 2},
        {"P2_cup cup | ball 99x9", true, {"cup"}, {"ball", "99x9"}, 3},
        {"P2_cup cup | ball +2x", true, {"cup"}, {"ball", "+2x"}, 0},
        // Only the first bar separates; a later one is a one-character number token.
        {"P2_cup cup | ball | 2", true, {"cup"}, {"ball"}, 0},
        {"P2_cup 1 2 | ab 3", true, {"1", "2"}, {"ab"}, 3},
        {"P2_cup cup | ball 99999999999999999999", true, {"cup"}, {"ball"}, 3},
    };
    for (const Case& c : cases) {
        // Each call drops the record of the case before, so a line that is not recorded finds null
        // and not an old result.
        kinds->parser(std::string(c.line) + "\n");
        PicKind* kind = kinds->getKind("P2_cup");
        ASSERT_EQ(kind != nullptr, c.recorded) << c.line;
        if (!kind) continue;
        EXPECT_EQ(kind->getSureKinds(), c.sure) << c.line;
        EXPECT_EQ(kind->getUnsureKinds(), c.unsure) << c.line;
        EXPECT_EQ(kind->getRotaType(), c.rotaType) << c.line;
    }
}

TEST_F(PicKindDataTest, ALaterLineReplacesTheRecord) {
    kinds->parser("P2_cup cup | 1\nP2_cup mug | bowl 2\n");
    PicKind* kind = kinds->getKind("P2_cup");
    ASSERT_NE(kind, nullptr);
    // The kinds of the later line stand alone and are not merged with cup from the earlier one.
    EXPECT_EQ(kind->allKinds(), (Names{"mug", "bowl"}));
    EXPECT_EQ(kind->getRotaType(), 2);
    EXPECT_EQ(kinds->count(), 1u);
}

TEST_F(PicKindDataTest, LoadsTheFileUpToEndAndNeverAnswersForTheSpecialSet) {
    kinds->loadFile("kinds.txt");
    ASSERT_NE(kinds->getKind("P2_apple"), nullptr);
    EXPECT_EQ(kinds->getKind("P2_apple")->allKinds(), (Names{"apple", "fruit", "ball"}));
    EXPECT_EQ(kinds->getKind("P2_pear")->getSureKinds(), (Names{"pear", "fruit"}));
    EXPECT_EQ(kinds->getKind("P2_kite")->getRotaType(), 0);
    EXPECT_EQ(kinds->getKind("P2_drum"), nullptr) << "read past End";
    EXPECT_EQ(kinds->getKind("P1_time"), nullptr);
    EXPECT_EQ(kinds->getKind("X1_any"), nullptr);
    EXPECT_EQ(kinds->getKind("P2_unlisted"), nullptr);
    EXPECT_EQ(kinds->count(), 4u);
}

TEST_F(PicKindDataTest, AMissingOrEmptyFileKeepsThePreviousRecords) {
    kinds->parser("P2_cup cup | 1\n");
    kinds->loadFile("no/such/kinds.txt");
    kinds->loadFile("empty.txt");
    EXPECT_NE(kinds->getKind("P2_cup"), nullptr);
    // This text is not empty, so it is parsed. It holds no line before End, and the records are
    // replaced by none.
    kinds->parser("End\n");
    EXPECT_EQ(kinds->getKind("P2_cup"), nullptr) << "a file with no records empties them";
}

TEST_F(PicKindDataTest, RecordsOutliveTheReload) {
    kinds->parser("P2_cup cup | 1\n");
    engine::RefPtr<PicKind> held = kinds->getKind("P2_cup");
    kinds->parser("P2_mug mug | 2\n");
    // The reload dropped the record and the drain clears the pool's references, so the held
    // pointer is what keeps it alive.
    engine::AutoreleasePool::instance().drain();
    EXPECT_TRUE(held->isMe("cup"));
}
