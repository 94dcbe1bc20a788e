#pragma once

#include <cstdint>
#include <cstdlib>

// Sets the state of the game's 48-bit generator so that its next lrand48() value is `value`
// (0 <= value < 2^31). Lets a test drive an exact fraction through the real operations.
inline void setNextRandomValue(long value) {
    constexpr uint64_t multiplier = 0x5DEECE66DULL;
    constexpr uint64_t increment = 0xB;
    constexpr uint64_t mask = (1ULL << 48) - 1;
    // The multiplier is odd, so it has an inverse modulo 2^48 (Newton's iteration doubles the
    // number of correct low bits each step).
    uint64_t inverse = multiplier;
    for (int i = 0; i < 6; ++i) inverse *= 2 - multiplier * inverse;
    const uint64_t next = static_cast<uint64_t>(value) << 17;
    const uint64_t state = ((next - increment) * inverse) & mask;
    unsigned short words[3] = {static_cast<unsigned short>(state),
                               static_cast<unsigned short>(state >> 16),
                               static_cast<unsigned short>(state >> 32)};
    seed48(words);
}

// A generator value whose fraction (value / 2^31 in single precision) is exactly `fraction`, for
// fractions that are a float multiple of 2^-31; 1 is reached by the largest value, which rounds up.
inline long randomValueForFraction(float fraction) {
    const double value = static_cast<double>(fraction) * 2147483648.0;
    return value >= 2147483647.0 ? 2147483647L : static_cast<long>(value);
}
