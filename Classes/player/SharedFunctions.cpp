/*
 * Draws its random numbers from lrand48, one step per draw, and holds a lenient digit test for
 * text.
 */
#include "player/SharedFunctions.h"

#include <cstdlib>

extern "C" int getRandomInt(int a, int b) {
    const long long low = a < b ? a : b;
    const long long high = a < b ? b : a;
    // The span is computed in 64 bits so that the widest bounds do not overflow.
    const long long span = high - low + 1;
    // Bounds 5 and 2 give low 2 and span 4, so the remainder 0..3 becomes 2..5.
    return static_cast<int>(low + lrand48() % span);
}

extern "C" int isDigit(const char* text) {
    if (text == nullptr || *text == '\0') return 1;
    for (const char* c = text; c[1] != '\0'; ++c) {
        if (*c < '0' || *c > '9') return 0;
    }
    return 1;
}

extern "C" float getRandomFraction() {
    return static_cast<float>(lrand48()) / 2147483648.0f;
}

extern "C" std::size_t getRandomIndex(std::size_t count) {
    if (count == 0) return 0;
    const double scaled = static_cast<double>(count) * static_cast<double>(getRandomFraction());
    const auto index = static_cast<std::size_t>(scaled);
    // A fraction that rounded up to 1 gives index == count, one past the end, and becomes 0.
    return index < count ? index : 0;
}
