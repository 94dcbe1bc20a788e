/*
 * Scans the text once after dropping a single leading sign: "-1.5" passes, "1.2.3" fails at its
 * second point.
 */
#include "DecimalText.h"

bool isPlainDecimal(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    bool digits = false;
    bool point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // Text without a digit, such as "+" or ".", is refused, while "5." and ".5" pass.
    return digits;
}
