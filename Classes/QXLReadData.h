#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

// Reads a text file of the game (tips, level maps) into its list of lines.
class QXLReadData : public engine::Ref {
public:
    // Longest line kept, in characters.
    static constexpr std::size_t kMaxLineLength = 256;

    // A new autoreleased reader holding one empty line.
    static QXLReadData* create();

    // Reads the file found through the resource search path; when it was read and is not empty
    // its lines replace the held ones, otherwise they stay as they were.
    void loadFile(const std::string& path);
    // Replaces the held lines with those of `text` unless it is empty.
    void readText(const std::string& text);
    // A copy of the lines, in file order.
    [[nodiscard]] std::vector<std::string> allData() const { return lines; }

private:
    QXLReadData() = default;
    std::vector<std::string> lines{std::string()};
};
