// The play field: filling it (goal under 2 ms for the chapter-1, chapter-7 and ranked fields),
// one frame of a filled field (goal under 0.3 ms headless, under 4 ms on the offscreen GLES2
// path) and a touch-began on an empty spot, whose jostle walks every box (goal under 0.2 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "Harness.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "level/StageConfig.h"
#include "pic/PicBox.h"
#include "pic/PicData.h"
#include "pic/PicKindData.h"
#include "pic/PicWorld.h"
#include "player/UserData.h"

namespace {

// A headless engine with the game's content loaded.
std::unique_ptr<harness::Harness> bootWithContent(bool offscreen) {
    auto h = std::make_unique<harness::Harness>(harness::Harness::Options{.offscreen = offscreen});
    engine::Log::setSink({});
    PicKindData::getInstance()->loadFile("data/info.txt");
    PicData::getInstance()->loadFile("image.xml");
    return h;
}

// A field of the design screen for a chapter and mode, as the game makes it.
PicWorld* makeField(int chapter, GameMode mode) {
    UserData::getInstance()->setBigLevel(chapter);
    StageConfig::getInstance()->gameMode = mode;
    PicWorld* world = PicWorld::create(2880, 456, 50);
    world->setDragRange(800);
    return world;
}

// A filled chapter-1 field running in a scene, lifted as the game lifts it.
PicWorld* runFilledField(harness::Harness& h) {
    PicWorld* world = makeField(1, ModeNormal);
    world->place();
    world->setPosition(0, 12);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(world);
    h.run(scene);
    h.frames(2);
    return world;
}

void BM_Place(benchmark::State& state) {
    auto h = bootWithContent(false);
    const int chapter = static_cast<int>(state.range(0));
    const auto mode = static_cast<GameMode>(state.range(1));
    std::size_t boxes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::RefPtr<PicWorld> world(makeField(chapter, mode));
        state.ResumeTiming();
        world->place();
        state.PauseTiming();
        boxes = world->getPicsLayer()->getChildrenCount();
        world = nullptr;
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    state.counters["boxes"] = static_cast<double>(boxes);
}
BENCHMARK(BM_Place)
    ->ArgNames({"chapter", "mode"})
    ->Args({1, ModeNormal})
    ->Args({7, ModeNormal})
    ->Args({1, ModeRanked})
    ->Unit(benchmark::kMillisecond);

void BM_FrameOfFilledField(benchmark::State& state) {
    auto h = bootWithContent(state.range(0) != 0);
    PicWorld* world = runFilledField(*h);
    engine::Director& director = engine::Director::getInstance();
    for (auto _ : state) director.stepFrame();
    state.counters["boxes"] = static_cast<double>(world->getPicsLayer()->getChildrenCount());
    state.counters["quads"] = static_cast<double>(director.getRenderQueue().quads().size());
}
BENCHMARK(BM_FrameOfFilledField)->ArgName("gles2")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TouchBeganOnEmptySpot(benchmark::State& state) {
    auto h = bootWithContent(false);
    PicWorld* world = runFilledField(*h);
    // The first point of the field that no picture's frame holds.
    engine::Vec2 spot;
    bool found = false;
    for (float y = 80; y < 400 && !found; y += 5) {
        for (float x = 20; x < 780 && !found; x += 5) {
            found = true;
            for (PicBox* box : world->getBoxes()) {
                if (box->hitTestPoint({x, y})) found = false;
            }
            if (found) spot = {x, y};
        }
    }
    if (!found) {
        state.SkipWithError("no empty spot on the field");
        return;
    }
    engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
    const engine::TouchPoint point{1, spot};
    for (auto _ : state) {
        touches.touchesBegan({&point, 1});
        state.PauseTiming();
        touches.touchesEnded({&point, 1});
        state.ResumeTiming();
    }
    state.counters["boxes"] = static_cast<double>(world->getPicsLayer()->getChildrenCount());
}
BENCHMARK(BM_TouchBeganOnEmptySpot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
