/*
 * Checks how text is cut into lines, first through the free function readTextFileLines and then
 * through a QXLReadData reader, which holds on to the lines of its last successful read. The
 * reader tests run on ReadersTest, whose set-up puts the readers' fixture folder first in the
 * search paths, so a bare name like level.txt resolves there.
 */
#include "QXLReadData.h"

#include <gtest/gtest.h>

#include "ReadersFixture.h"
#include "TextFileLines.h"

using Lines = std::vector<std::string>;

TEST(ReadTextFileLines, FollowsTheLineRules) {
    struct Case {
        const char* name;
        std::string text;
        Lines expected;
    };
    // "End" stops the reading only when it is the whole line: "End " and "End\r" have one
    // character more and come back as ordinary lines.
    const Case cases[] = {
        {"line feeds end lines", "a\nb\n", {"a", "b"}},
        {"last line without a feed", "a\nb", {"a", "b"}},
        {"blank lines are kept", "a\n\n\nb\n", {"a", "", "", "b"}},
        {"duplicates are kept", "a\na\n", {"a", "a"}},
        {"End stops reading", "a\nEnd\nb\n", {"a"}},
        {"End at the end of the data", "a\nEnd", {"a"}},
        {"End alone gives nothing", "End\n", {}},
        {"End with more is a line", "End \nEnd\r\nx\nEnd\n", {"End ", "End\r", "x"}},
        {"carriage returns are kept", "a\r\nb\r\n", {"a\r", "b\r"}},
        {"a lone feed is one blank line", "\n", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(readTextFileLines(c.text, 256), c.expected) << c.name;
}

TEST(ReadTextFileLines, DropsTheTailOfAnOverlongLine) {
    // Of 300 characters the first 256 stay and the other 44 are skipped up to the line feed, so
    // they do not turn into a line of their own before "next".
    const std::string longLine(300, 'x');
    const Lines lines = readTextFileLines(longLine + "\nnext\n", 256);
    EXPECT_EQ(lines, (Lines{std::string(256, 'x'), "next"}));
}

class QXLReadDataTest : public ReadersTest {};

TEST_F(QXLReadDataTest, ANewReaderHoldsOneEmptyLine) {
    EXPECT_EQ(QXLReadData::create()->allData(), Lines{""});
}

TEST_F(QXLReadDataTest, ReadsTheFileUpToEnd) {
    QXLReadData* reader = QXLReadData::create();
    reader->loadFile("level.txt");
    EXPECT_EQ(reader->allData(), (Lines{"first line", "level 1", "100 200 0", "150.5 220.25 1",
                                        "-1", "level 2", "10 20 3"}));
}

TEST_F(QXLReadDataTest, AMissingOrEmptyFileKeepsTheLines) {
    QXLReadData* reader = QXLReadData::create();
    reader->loadFile("no/such/file.txt");
    EXPECT_EQ(reader->allData(), Lines{""});
    reader->readText("tip one\n");
    // An empty text leaves the lines alone just as a failed load does, so "tip one" is still
    // there.
    reader->readText("");
    EXPECT_EQ(reader->allData(), Lines{"tip one"});
}

TEST_F(QXLReadDataTest, KeepsAFullLineOf256Characters) {
    QXLReadData* reader = QXLReadData::create();
    reader->readText(std::string(256, 'y') + "z\n");
    EXPECT_EQ(reader->allData(), Lines{std::string(256, 'y')});
}
