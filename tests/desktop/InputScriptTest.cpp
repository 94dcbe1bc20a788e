/*
 * Checks how script text becomes a list of steps, by parsing literal scripts and reading the
 * result back. Nothing is played here: a parse yields either steps or an error string, and the
 * tests look at kinds, frame counts, positions and line numbers. Times are given in seconds and
 * come back as frames at 60 to the second, so most expected numbers are that product.
 */
#include <gtest/gtest.h>

#include "InputScript.h"

namespace host {
namespace {

using Kind = ScriptStep::Kind;

TEST(InputScript, ReadsEveryCommand) {
    ParsedScript script = parseInputScript(
        "# a whole game\n"
        "wait 1.5\n"
        "frames 3\n"
        "tap 400 240   # middle\n"
        "drag 100 200 500 200\n"
        "drag 10 20 30 40 1\n"
        "hold 300 100 0.5\n"
        "touch down 2 10 20\n"
        "touch move 2 15 20\n"
        "touch up 2 15 20\n"
        "key back\n"
        "text 小明 O'Neil\n"
        "answer exit yes\n"
        "host sendWeiboSucess\n"
        "screenshot out/field shot.png\r\n"
        "\n"
        "quit\n");
    // A failed parse leaves no steps, so the test has to stop here before it indexes into them.
    ASSERT_TRUE(script.ok()) << script.error;
    std::vector<Kind> kinds;
    for (const ScriptStep& step : script.steps) kinds.push_back(step.kind);
    // Both `wait` and `frames` become a Wait step, and each `touch` word gets a kind of its own.
    // The comment line and the blank line produce no step.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Wait, Kind::Wait, Kind::Tap, Kind::Drag, Kind::Drag,
                                        Kind::Hold, Kind::TouchDown, Kind::TouchMove, Kind::TouchUp,
                                        Kind::Key, Kind::Text, Kind::Answer, Kind::Host,
                                        Kind::Screenshot, Kind::Quit}));
    // 1.5 s at 60 frames a second is 90 frames, while `frames 3` is taken as it stands.
    EXPECT_EQ(script.steps[0].frames, 90);
    EXPECT_EQ(script.steps[1].frames, 3);
    EXPECT_EQ(script.steps[2].from, engine::Vec2(400, 240));
    EXPECT_EQ(script.steps[3].frames, 18);  // the default drag lasts 0.3 s
    EXPECT_EQ(script.steps[4].to, engine::Vec2(30, 40));
    // The fifth number of a drag is its length in seconds, so 1 gives 60 frames instead of the
    // default 18.
    EXPECT_EQ(script.steps[4].frames, 60);
    EXPECT_EQ(script.steps[6].finger, 2);
    // The text runs to the end of the line, with its space, apostrophe and UTF-8 bytes unchanged.
    EXPECT_EQ(script.steps[10].text, "小明 O'Neil");
    EXPECT_TRUE(script.steps[11].accept);
    EXPECT_EQ(script.steps[12].text, "sendWeiboSucess");
    // A path may hold spaces, and the carriage return of a Windows line ending is not part of it.
    EXPECT_EQ(script.steps[13].text, "out/field shot.png");
    EXPECT_EQ(script.steps[14].line, 17);
}

TEST(InputScript, SkipsAByteOrderMark) {
    ParsedScript script = parseInputScript("\xEF\xBB\xBFwait 1\nanswer weibo no\n");
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_EQ(script.steps[0].kind, Kind::Wait);
    EXPECT_EQ(script.steps[0].frames, 60);
    EXPECT_EQ(script.steps[1].text, "weibo");
}

TEST(InputScript, ReadsSignedAndFractionalDecimals) {
    ParsedScript script = parseInputScript("tap -12.5 +3\nwait .5\n");
    ASSERT_TRUE(script.ok()) << script.error;
    EXPECT_EQ(script.steps[0].from, engine::Vec2(-12.5f, 3));
    // A missing leading zero is accepted: .5 s is 30 frames.
    EXPECT_EQ(script.steps[1].frames, 30);
}

TEST(InputScript, RejectsBadLinesWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text is paired with the exact message expected, including the line where the parse
    // failed.
    const Case cases[] = {
        {"tap 1\n", "line 1: wrong number of arguments"},
        {"wait 1\njump 3\n", "line 2: unknown command 'jump'"},
        {"tap x 2\n", "line 1: expected a coordinate"},
        {"wait -1\n", "line 1: expected a time in seconds"},
        {"wait nan\n", "line 1: expected a time in seconds"},
        {"wait 1e300\n", "line 1: expected a time in seconds"},
        {"frames 2.5\n", "line 1: expected a whole number from 0 to 1000"},
        {"key home\n", "line 1: key takes back or menu"},
        {"touch sideways 1 2 3\n", "line 1: touch takes down, move or up"},
        {"touch\n", "line 1: touch takes down, move or up"},
        {"answer exit maybe\n", "line 1: answer takes yes or no"},
        {"host exitApp\n", "line 1: host takes sendWeiboSucess or sendWeiboFail"},
        {"tap 1e9 0\n", "line 1: expected a coordinate"},
        // Decimal notation only.
        {"wait 0x10\n", "line 1: expected a time in seconds"},
        {"frames 0x10\n", "line 1: expected a whole number from 0 to 1000"},
        {"tap 1e2 0\n", "line 1: expected a coordinate"},
        {"wait inf\n", "line 1: expected a time in seconds"},
        {"wait 1..5\n", "line 1: expected a time in seconds"},
        {"tap - 0\n", "line 1: expected a coordinate"},
        // Only the questions the host asks can be answered.
        {"answer exti yes\n", "line 1: answer takes exit or weibo"},
    };
    for (const Case& c : cases) {
        ParsedScript script = parseInputScript(c.text);
        EXPECT_EQ(script.error, c.error) << c.text;
        // An error discards the whole script: in the `jump` case the valid `wait 1` before it is
        // dropped too.
        EXPECT_TRUE(script.steps.empty()) << c.text;
    }
}

}  // namespace
}  // namespace host
