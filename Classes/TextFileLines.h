#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The lines of one of the game's text files (kinds, level, tips): each line ends at a line feed,
// which is not kept; reading stops at the first line that is exactly "End" or at the end of the
// data. A line keeps at most maxLength characters: the rest of an overlong line is dropped, so a
// stray tail never reads as a line of its own.
std::vector<std::string> readTextFileLines(std::string_view text, std::size_t maxLength);
