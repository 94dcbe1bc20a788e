#pragma once

#include <string_view>

// Whether `text` is a number in plain decimal notation: an optional sign, digits and at most one
// point, nothing else (no spaces, hexadecimal, exponents or "inf", which the C readers take).
bool isPlainDecimal(std::string_view text);
