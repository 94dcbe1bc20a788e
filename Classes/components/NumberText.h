#pragma once

#include <string>

// A string-table text that takes one number: its first "%d" replaced by `value`. Any other
// '%' is kept as it stands, so a text never acts as a format of its own.
[[nodiscard]] std::string formatWithNumber(const std::string& text, int value);
