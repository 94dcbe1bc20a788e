// The platform's own cost of a game window: SDL video, a GL window and its GLES2 renderer, and
// one presented frame, with no engine or game code. One sample a process, since the GL driver
// is loaded once per process; the performance report runs it several times under Xvfb and puts
// the median beside the game's own set-up time. The time is counted from the benchmark's start;
// the counter `presented_clock_ms` gives the system clock when the frame was presented, in the
// unit of the game's frame-time log, so that the report can count from the process's start as
// it does for the game.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_BareSdlWindow(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, 800, 480, SDL_WINDOW_OPENGL);
        SDL_Renderer* renderer =
            window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        const auto end = std::chrono::steady_clock::now();
        const auto presented = std::chrono::system_clock::now().time_since_epoch();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        state.counters["presented_clock_ms"] =
            std::chrono::duration<double, std::milli>(presented).count();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}
BENCHMARK(BM_BareSdlWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
