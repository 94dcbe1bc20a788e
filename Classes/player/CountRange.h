#pragma once

#include <climits>

// Coins and experience stay within [0, 2^31 - 1], so that every sum of them fits the 32-bit
// counts the save and the screens hold.
constexpr int kMaxCount = INT_MAX;

// count + n worked out in 64 bits and brought into [0, kMaxCount].
int addClamped(int count, long long n);

// `value` brought into [low, high]; a value outside is logged, `what` naming where it was read.
int readInRange(const char* what, long long value, int low, int high);
