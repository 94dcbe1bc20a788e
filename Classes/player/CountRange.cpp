/*
 * Brings whole numbers into a range by clamping them in 64 bits before they are narrowed to int.
 */
#include "player/CountRange.h"

#include <algorithm>

#include "engine/core/Log.h"

int addClamped(int count, long long n) {
    return static_cast<int>(
        std::clamp(static_cast<long long>(count) + n, 0LL, static_cast<long long>(kMaxCount)));
}

int readInRange(const char* what, long long value, int low, int high) {
    // low must not exceed high, because std::clamp is undefined otherwise.
    const auto kept = std::clamp<long long>(value, low, high);
    if (kept != value)
        engine::Log::write("%s %lld is out of range, read as %lld", what, value, kept);
    return static_cast<int>(kept);
}
