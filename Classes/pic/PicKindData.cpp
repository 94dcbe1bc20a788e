#include "pic/PicKindData.h"

#include <cctype>
#include <climits>
#include <vector>

#include "TextFileLines.h"
#include "engine/services/FileUtils.h"
#include "player/SharedFunctions.h"

namespace {

// Tokens of a kinds line: separated by spaces, a run of spaces counting as one.
std::vector<std::string> splitAtSpaces(const std::string& line) {
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while ((start = line.find_first_not_of(' ', start)) != std::string::npos) {
        std::size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        tokens.push_back(line.substr(start, end - start));
        start = end;
    }
    return tokens;
}

// The decimal integer of a token's leading digits (0 when it begins with none), saturated so
// that an absurdly long number cannot overflow.
int leadingNumber(const std::string& token) {
    long long value = 0;
    for (char c : token) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        value = value * 10 + (c - '0');
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

}  // namespace

PicKindData* PicKindData::getInstance() {
    static PicKindData* instance = new PicKindData();
    return instance;
}

void PicKindData::loadFile(const std::string& path) {
    const std::string text = engine::FileUtils::getInstance().getStringFromFile(path);
    if (!text.empty()) parser(text);
}

void PicKindData::parser(const std::string& text) {
    kinds.clear();
    for (const std::string& line : readTextFileLines(text, kMaxLineLength)) parseLine(line);
}

void PicKindData::parseLine(const std::string& line) {
    const std::vector<std::string> tokens = splitAtSpaces(line);
    if (tokens.size() < 2) return;
    std::size_t bar = 1;
    while (bar < tokens.size() && tokens[bar] != "|") ++bar;
    if (bar + 1 >= tokens.size()) return;

    PicKind* kind = PicKind::create();
    for (std::size_t i = 1; i < bar; ++i) kind->addSure(tokens[i]);
    std::size_t i = bar + 1;
    for (; i < tokens.size() && !isDigit(tokens[i].c_str()); ++i) kind->addUnsure(tokens[i]);
    // Without a number token the last unsure kind doubles as the rotation type.
    kind->setRotaType(leadingNumber(i < tokens.size() ? tokens[i] : tokens.back()));
    kinds[tokens[0]] = kind;
}

PicKind* PicKindData::getKind(const std::string& key) const {
    if (key.size() >= 2 && key[1] == '1') return nullptr;
    auto found = kinds.find(key);
    return found == kinds.end() ? nullptr : found->second.get();
}
