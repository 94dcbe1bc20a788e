/*
 * Walks through the text from one line feed to the next, collecting shortened copies of the lines.
 */
#include "TextFileLines.h"

std::vector<std::string> readTextFileLines(std::string_view text, std::size_t maxLength) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Tested before shortening: with maxLength 3, a line "Ending" is stored as "End" and does
        // not stop the reading.
        if (line == "End") break;
        lines.emplace_back(line.substr(0, maxLength));
        start = end + 1;
    }
    return lines;
}
