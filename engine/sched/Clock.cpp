/*
 * Keeps time as seconds summed by `advance`, on top of a millisecond offset first read from the
 * system clock.
 */
#include "engine/sched/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

Clock::Clock() {
    using namespace std::chrono;
    startOfDayMs_ = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Clock& Clock::instance() {
    static Clock* clock = new Clock();
    return *clock;
}

void Clock::advance(double seconds) {
    // Zero and negative steps are ignored, so `seconds_` never runs backwards.
    if (seconds > 0) seconds_ += seconds;
}

int64_t Clock::timeOfDayMs() const {
    return startOfDayMs_ + static_cast<int64_t>(std::llround(seconds_ * 1000.0));
}

void Clock::setTimeOfDayMs(int64_t milliseconds) {
    // Setting 10000 after 2.5 s of running stores 7500, so `timeOfDayMs` returns 10000 now.
    startOfDayMs_ = milliseconds - static_cast<int64_t>(std::llround(seconds_ * 1000.0));
}

}  // namespace engine
