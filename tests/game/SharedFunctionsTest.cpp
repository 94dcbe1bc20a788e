/*
 * Pins down the exact results of the random helpers and of isDigit. The helpers draw from the
 * shared lrand48 stream, so a test either seeds it with srand48 or fixes the next value with
 * setNextRandomValue, then compares the result with a known number. Seeding again and drawing once
 * more shows how many values a helper used up.
 */
#include "player/SharedFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>

#include "NextRandom.h"

TEST(GetRandomInt, CoversBothBoundsInEitherOrder) {
    srand48(7);
    std::set<int> forward, backward;
    for (int i = 0; i < 2000; ++i) {
        forward.insert(getRandomInt(2, 9));
        backward.insert(getRandomInt(9, 2));
    }
    EXPECT_EQ(forward, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(backward, forward);
}

TEST(GetRandomInt, IsLowPlusValueModuloSpan) {
    struct Case {
        int a, b;
        long next;
        int expected;
    };
    // For {9, 2, 10} the low bound is 2 and the span 8, so 10 % 8 = 2 gives 4. From INT_MIN to
    // INT_MAX the span is 2^32, which needs a type wider than int.
    const Case cases[] = {
        {1, 15, 0, 1},
        {1, 15, 14, 15},
        {1, 15, 15, 1},
        {3, 3, 123456, 3},
        {9, 2, 10, 4},
        {-180, 180, 361, -180},
        {INT_MIN, INT_MAX, 5, INT_MIN + 5},
    };
    for (const Case& c : cases) {
        setNextRandomValue(c.next);
        EXPECT_EQ(getRandomInt(c.a, c.b), c.expected) << c.a << ".." << c.b << " r=" << c.next;
    }
}

TEST(GetRandomInt, TakesOneValueOfTheSharedStream) {
    srand48(42);
    const long first = lrand48();
    const long second = lrand48();
    srand48(42);
    EXPECT_EQ(getRandomInt(0, 1000000), first % 1000001);
    EXPECT_EQ(lrand48(), second);
}

TEST(IsDigit, IgnoresTheLastCharacter) {
    struct Case {
        const char* text;
        int expected;
    };
    // The last character is not looked at, so "12a" and "1\r" count as digits while "a1" does not.
    // Null, empty and one-character texts have nothing to check and give 1.
    const Case cases[] = {{"", 1},    {"x", 1},   {"2", 1},    {"12", 1}, {"12a", 1},
                          {"a1", 0},  {"1a1", 0}, {" 1", 0},   {"-1", 0}, {"007", 1},
                          {"1\r", 1}, {"1 2", 0}, {nullptr, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(isDigit(c.text), c.expected) << (c.text ? c.text : "(null)");
    }
}

TEST(GetRandomFraction, IsTheNextValueOver2To31InSinglePrecision) {
    struct Case {
        long next;
        float expected;
    };
    // 2147483647 is just under 2^31, but single precision rounds it up, so the fraction can be
    // exactly 1.
    const Case cases[] = {
        {0, 0.0f}, {1073741824, 0.5f}, {2147483647, 1.0f}, {randomValueForFraction(0.9f), 0.9f}};
    for (const Case& c : cases) {
        setNextRandomValue(c.next);
        EXPECT_EQ(getRandomFraction(), c.expected) << c.next;
    }
}

TEST(GetRandomIndex, IsFloorOfCountTimesFractionWithOneCountingAsZero) {
    struct Case {
        long next;
        std::size_t count, expected;
    };
    // 2147483520 gives the largest float below 1 and so the last index, 4. A fraction of exactly 1
    // would give 5, one past the end, and counts as 0 instead.
    const Case cases[] = {
        {0, 5, 0}, {1073741824, 5, 2}, {2147483520, 5, 4}, {2147483647, 5, 0}, {1073741824, 1, 0}};
    for (const Case& c : cases) {
        setNextRandomValue(c.next);
        EXPECT_EQ(getRandomIndex(c.count), c.expected) << c.next << " of " << c.count;
    }
}

TEST(GetRandomIndex, DrawsNothingForAnEmptyArray) {
    srand48(3);
    const long first = lrand48();
    srand48(3);
    EXPECT_EQ(getRandomIndex(0), 0u);
    EXPECT_EQ(lrand48(), first);
}
