#pragma once

#include <cstdint>

namespace engine {

// The engine's clock: advanced by the director by one frame interval per frame, so that time
// runs the same in a window, headless and under test. Readers of the time of day (tap timing)
// use it instead of the system clock.
class Clock {
public:
    // The process-wide clock.
    static Clock& instance();

    // Moves the clock forward by `seconds`.
    void advance(double seconds);
    // Seconds the engine has run.
    [[nodiscard]] double seconds() const { return seconds_; }
    // Milliseconds since the epoch: the wall time at start plus the engine's running time.
    [[nodiscard]] int64_t timeOfDayMs() const;
    // Sets the current time of day, for tests; the clock goes on from there.
    void setTimeOfDayMs(int64_t milliseconds);

private:
    Clock();
    double seconds_ = 0;
    int64_t startOfDayMs_ = 0;
};

}  // namespace engine
