// The first game of a run, from the game start's cover to the first frames of the field, on the
// offscreen GLES2 path and paced like the real frame loop (one frame every 1/60 s), so that the
// texture loader's thread has the cover's time as it has in play. Reports the frame that builds
// the game, whole and the main thread's processor time in it (goal: under 30 ms on the main
// thread; the rest of the frame waits for the software rasteriser), the longest frame (one under
// the cover that uploads the largest atlas), and the pictures decoded on the main thread in the
// build frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "Harness.h"
#include "Scene/SceneReady.h"
#include "ThreadTime.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "level/StageConfig.h"
#include "pic/PicData.h"
#include "player/UserData.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The field's atlases already in the texture cache.
double atlasesLoaded() {
    double loaded = 0;
    for (const std::string& atlas : PicData::getInstance()->atlasFiles()) {
        if (engine::TextureCache::getInstance().textureForKey(atlas)) ++loaded;
    }
    return loaded;
}

void BM_FirstGameStart(benchmark::State& state) {
    harness::Harness h(harness::Harness::Options{.offscreen = true});
    engine::Log::setSink({});
    engine::Director& director = engine::Director::getInstance();
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(director.getFrameInterval()));
    for (auto _ : state) {
        StageConfig::getInstance()->gameMode = ModeNormal;
        UserData::getInstance()->setBigLevel(1);
        UserData::getInstance()->setSmallLevel(1);
        director.runWithScene(SceneReady::scene());
        double longest = 0;
        double build = 0;
        double buildMainThread = 0;
        double decodesInBuild = 0;
        double atlasesReady = 0;
        const int frames = static_cast<int>((SceneReady::kBuildDelay + 1.0) * 60);
        Clock::time_point due = Clock::now();
        for (int i = 0; i < frames; ++i) {
            const auto start = Clock::now();
            const double mainStart = bench_support::threadMilliseconds();
            const bool built = h.find<SceneReady>() && h.find<SceneReady>()->getGame();
            const uint64_t decodes = engine::Image::decodeCount();
            const double ready = atlasesLoaded();
            director.stepFrame();
            const double ms = millisecondsSince(start);
            longest = std::max(longest, ms);
            if (!built && h.find<SceneReady>()->getGame()) {
                build = ms;
                buildMainThread = bench_support::threadMilliseconds() - mainStart;
                atlasesReady = ready;
                decodesInBuild = static_cast<double>(engine::Image::decodeCount() - decodes);
            }
            due += frame;
            std::this_thread::sleep_until(due);
        }
        state.counters["build_frame_ms"] = build;
        state.counters["build_frame_main_thread_ms"] = buildMainThread;
        state.counters["longest_frame_ms"] = longest;
        state.counters["decodes_in_build_frame"] = decodesInBuild;
        state.counters["atlases_loaded_before_build"] = atlasesReady;
        state.counters["atlases"] =
            static_cast<double>(PicData::getInstance()->atlasFiles().size());
        state.counters["texture_MB"] =
            static_cast<double>(engine::TextureCache::getInstance().textureBytes()) / 1e6;
    }
}
BENCHMARK(BM_FirstGameStart)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
