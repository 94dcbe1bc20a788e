#pragma once

#include <cstddef>

// The game's one random stream is the C library's 48-bit generator (lrand48), seeded once by the
// shell with the time and by tests with srand48. Every random choice of the game goes through
// these functions so that a seed replays a whole game.
extern "C" {
// An integer between a and b, both included, in either order.
int getRandomInt(int a, int b);
// 1 when every character except the last is a decimal digit, else 0; the last character is never
// examined, so "" and any one-character text count as numbers. The number test of the text readers.
int isDigit(const char* text);
// The next value of the stream divided by 2^31 in single precision: 0 <= u <= 1 (the rounding
// to float can reach 1).
float getRandomFraction();

// Index of a random element of an array of count elements: floor(count x u), where u equal to 1
// counts as 0. Draws nothing and returns 0 when count is 0 (the caller's "none").
std::size_t getRandomIndex(std::size_t count);
}
