/*
 * Works by search, not as a format: "%d of %d" with 3 gives "3 of %d".
 */
#include "components/NumberText.h"

std::string formatWithNumber(const std::string& text, int value) {
    std::string result = text;
    const std::size_t at = result.find("%d");
    if (at != std::string::npos) result.replace(at, 2, std::to_string(value));
    return result;
}
