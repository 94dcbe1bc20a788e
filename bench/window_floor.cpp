// The platform's own cost of a game window: SDL video, a GL window and its GLES2 renderer, and
// one presented frame, with no engine or game code. One sample a process, since the GL driver
// is loaded once per process; the performance report runs it several times under Xvfb and puts
// the median beside the game's own set-up time. The time is counted from the benchmark's start;
// the counter `presented_clock_ms` gives the system clock when the frame was presented, in the
// unit of the game's frame-time log, so that the report can count from the process's start as
// it does for the game.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BareWindow.h"

namespace {

void BM_BareSdlWindow(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bench_support::BareWindow window;
        if (!window.renderer()) {
            state.SkipWithError(window.error());
            return;
        }
        SDL_RenderClear(window.renderer());
        SDL_RenderPresent(window.renderer());
        const auto end = std::chrono::steady_clock::now();
        const auto presented = std::chrono::system_clock::now().time_since_epoch();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        state.counters["presented_clock_ms"] =
            std::chrono::duration<double, std::milli>(presented).count();
    }
}
BENCHMARK(BM_BareSdlWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
