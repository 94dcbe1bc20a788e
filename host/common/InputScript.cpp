/*
 * Turns script text into a list of steps, one command a line. parseInputScript strips each line of
 * its comment and splits it into words, and parseLine picks the command and reads its arguments
 * through a LineParser. The parser's readers return false on bad input and leave the message in
 * the parser, so checks can be chained with && and stop at the first failure. One bad line refuses
 * the whole script, before any step has been replayed.
 */
#include "InputScript.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "DecimalText.h"
#include "HostAnswers.h"

namespace host {
namespace {

constexpr double kDefaultDragSeconds = 0.3;
constexpr double kMaxSeconds = 24 * 3600;  // a script longer than a day is a typo
constexpr float kMaxCoordinate = 1.0e6f;

// Splits a line into words; the rest of the line after `keepRestAfter` words stays one word.
std::vector<std::string> words(const std::string& line, size_t keepRestAfter) {
    // With a limit of 1, "text good  day" gives "text" and "good  day", both inner spaces kept.
    // When the words run out before the limit, the stream has already failed, getline reads
    // nothing and no extra word is added.
    std::vector<std::string> result;
    std::istringstream in(line);
    std::string word;
    while (result.size() < keepRestAfter && in >> word) result.push_back(word);
    std::string rest;
    std::getline(in, rest);
    size_t start = rest.find_first_not_of(" \t");
    if (start != std::string::npos) result.push_back(rest.substr(start));
    return result;
}

std::optional<double> number(const std::string& word) {
    if (!isPlainDecimal(word)) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    // strtod must have used the whole word, and a number too large for a double comes back as
    // infinity, which is refused here. Callers can then compare the value without thinking of
    // infinities.
    if (end != word.c_str() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Holds the words of one line, with word 0 the command, and converts them by index. The converting
// methods accept an index past the end and fail with a message, but word() does not check, so
// callers must test the count before using it.
class LineParser {
public:
    LineParser(std::vector<std::string> words, double frameInterval)
        : words_(std::move(words)), frameInterval_(frameInterval) {}

    [[nodiscard]] size_t count() const { return words_.size(); }
    const std::string& word(size_t i) const { return words_[i]; }

    bool coordinate(size_t i, float* out) {
        auto value = i < words_.size() ? number(words_[i]) : std::nullopt;
        if (!value || std::fabs(*value) > kMaxCoordinate) return fail("expected a coordinate");
        *out = static_cast<float>(*value);
        return true;
    }
    bool point(size_t i, engine::Vec2* out) {
        return coordinate(i, &out->x) && coordinate(i + 1, &out->y);
    }
    // Rounds to the nearest frame: at 1/60 s a frame, 0.5 s gives 30 frames, 0.01 s gives 0.6 and
    // so 1, and 0.005 s gives 0.3 and so 0. The upper limit of 86400 s is 5,184,000 frames at that
    // rate, well inside an int.
    bool seconds(size_t i, int* frames) {
        auto value = i < words_.size() ? number(words_[i]) : std::nullopt;
        if (!value || *value < 0 || *value > kMaxSeconds) return fail("expected a time in seconds");
        *frames = static_cast<int>(std::lround(*value / frameInterval_));
        return true;
    }
    // Reads through number() and compares with the floor, so 2.5 is refused. It serves both finger
    // numbers and frame counts, which share the limit of 1000.
    bool integer(size_t i, int* out) {
        auto value = i < words_.size() ? number(words_[i]) : std::nullopt;
        if (!value || *value < 0 || *value > 1000 || std::floor(*value) != *value)
            return fail("expected a whole number from 0 to 1000");
        *out = static_cast<int>(*value);
        return true;
    }
    bool expectCount(size_t minimum, size_t maximum) {
        if (words_.size() < minimum || words_.size() > maximum)
            return fail("wrong number of arguments");
        return true;
    }
    // Returns false in every case so that callers can write `return p.fail(...)` or `test ||
    // p.fail(...)`. The first message is kept, as it names the cause nearest to the mistake.
    bool fail(const std::string& message) {
        if (error_.empty()) error_ = message;
        return false;
    }
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    std::vector<std::string> words_;
    double frameInterval_;
    std::string error_;
};

// The caller has made sure that word 1 exists. For "touch down 0 100 200" the five words give
// finger 0 and the point (100, 200).
bool parseTouch(LineParser& p, ScriptStep& step) {
    const std::string& phase = p.word(1);
    if (phase == "down")
        step.kind = ScriptStep::Kind::TouchDown;
    else if (phase == "move")
        step.kind = ScriptStep::Kind::TouchMove;
    else if (phase == "up")
        step.kind = ScriptStep::Kind::TouchUp;
    else
        return p.fail("touch takes down, move or up");
    return p.expectCount(5, 5) && p.integer(2, &step.finger) && p.point(3, &step.from);
}

bool parseLine(LineParser& p, ScriptStep& step) {
    // Word 0 exists because parseInputScript skips lines without words. A new command must
    // likewise call expectCount before it reads a later word directly.
    const std::string& command = p.word(0);
    using Kind = ScriptStep::Kind;
    if (command == "wait") {
        step.kind = Kind::Wait;
        return p.expectCount(2, 2) && p.seconds(1, &step.frames);
    }
    if (command == "frames") {
        step.kind = Kind::Wait;
        return p.expectCount(2, 2) && p.integer(1, &step.frames);
    }
    if (command == "tap") {
        step.kind = Kind::Tap;
        return p.expectCount(3, 3) && p.point(1, &step.from);
    }
    if (command == "drag") {
        step.kind = Kind::Drag;
        // "drag 10 20 200 20 0.5" has six words: the start in words 1 and 2, the end in 3 and 4,
        // the time in 5. With five words the time is left out and the default is used.
        if (!p.expectCount(5, 6) || !p.point(1, &step.from) || !p.point(3, &step.to)) return false;
        if (p.count() == 6) return p.seconds(5, &step.frames);
        step.frames = static_cast<int>(std::lround(kDefaultDragSeconds * 60));
        return true;
    }
    if (command == "hold") {
        step.kind = Kind::Hold;
        return p.expectCount(4, 4) && p.point(1, &step.from) && p.seconds(3, &step.frames);
    }
    if (command == "touch") {
        return p.count() >= 2 ? parseTouch(p, step) : p.fail("touch takes down, move or up");
    }
    if (command == "key") {
        step.kind = Kind::Key;
        if (!p.expectCount(2, 2)) return false;
        step.text = p.word(1);
        return step.text == "back" || step.text == "menu" || p.fail("key takes back or menu");
    }
    if (command == "text") {
        step.kind = Kind::Text;
        if (!p.expectCount(2, 2)) return false;
        step.text = p.word(1);
        return true;
    }
    if (command == "answer") {
        step.kind = Kind::Answer;
        if (!p.expectCount(3, 3)) return false;
        step.text = p.word(1);
        // An unknown name is refused at parse time; otherwise the answer would wait in the queue
        // for a question that is never asked.
        if (!isHostRequest(step.text)) return p.fail("answer takes " + hostRequestNames());
        step.accept = p.word(2) == "yes";
        return p.word(2) == "yes" || p.word(2) == "no" || p.fail("answer takes yes or no");
    }
    if (command == "host") {
        step.kind = Kind::Host;
        if (!p.expectCount(2, 2)) return false;
        step.text = p.word(1);
        return step.text == "sendWeiboSucess" || step.text == "sendWeiboFail" ||
               p.fail("host takes sendWeiboSucess or sendWeiboFail");
    }
    if (command == "screenshot") {
        step.kind = Kind::Screenshot;
        if (!p.expectCount(2, 2)) return false;
        step.text = p.word(1);
        return true;
    }
    if (command == "quit") {
        step.kind = Kind::Quit;
        return p.expectCount(1, 1);
    }
    return p.fail("unknown command '" + command + "'");
}

}  // namespace

ParsedScript parseInputScript(std::string_view text, double frameInterval) {
    ParsedScript script;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first word and make that command unknown. substr
    // copes with a text shorter than the mark.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so the number in an error matches what an editor
        // shows.
        ++number;
        // getline removes the '\n' of a Windows line ending but leaves the '\r', which would
        // otherwise end up in the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Without a '#', find gives npos and substr keeps the whole line. The cut comes before the
        // command is known, so it applies to text and screenshot lines as well.
        size_t hash = line.find('#');
        std::string body = line.substr(0, hash);
        // The text and screenshot commands keep the rest of the line as one word (spaces kept).
        std::vector<std::string> firstWord = words(body, 1);
        if (firstWord.empty()) continue;
        bool restIsOneWord = firstWord[0] == "text" || firstWord[0] == "screenshot";
        // No command takes more than six words, so the limit of 64 still leaves too long a line
        // with too many words for expectCount to refuse.
        LineParser parser(restIsOneWord ? firstWord : words(body, 64), frameInterval);
        ScriptStep step;
        step.line = number;
        if (!parseLine(parser, step)) {
            // Drops the steps of the good lines before this one, so a failed parse never hands out
            // half a script.
            script.steps.clear();
            script.error = "line " + std::to_string(number) + ": " + parser.error();
            return script;
        }
        script.steps.push_back(step);
    }
    return script;
}

}  // namespace host
