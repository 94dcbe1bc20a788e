// One game: setting it up (setSize and setLevel with the content reload; goal under 30 ms, so
// the loading cover hides it) and one tap on a target picture handled end to end through the
// touch dispatch: judging, labels, the flight and the swap started (goal under 0.5 ms); and every
// frame of a game played by a script on the offscreen GLES2 path (goal: 99th percentile under
// 8 ms, no frame over 16 ms but the one that builds the scene).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FrameTimeLog.h"
#include "Harness.h"
#include "Scene/GameControl.h"
#include "Scene/GameScene.h"
#include "Scene/LookingForItem.h"
#include "ScriptRunner.h"
#include "ThreadTime.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TexturePage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "level/StageConfig.h"
#include "pic/PicBox.h"
#include "pic/PicKind.h"
#include "pic/PicWorld.h"
#include "pic/TrickPictures.h"
#include "player/UserData.h"

namespace {

// A game of the design screen for a chapter and mode, built as the game start builds it.
GameScene* setUpGame(int chapter, GameMode mode) {
    StageConfig::getInstance()->gameMode = mode;
    UserData::getInstance()->setBigLevel(chapter);
    GameScene* game = GameScene::create();
    game->setSize(800, 480);
    game->setLevel(chapter, 24);
    return game;
}

void BM_SetUpGame(benchmark::State& state) {
    harness::Harness h;
    engine::Log::setSink({});
    const int chapter = static_cast<int>(state.range(0));
    const auto mode = static_cast<GameMode>(state.range(1));
    for (auto _ : state) {
        engine::RefPtr<GameScene> game(setUpGame(chapter, mode));
        state.PauseTiming();
        game = nullptr;
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SetUpGame)
    ->ArgNames({"chapter", "mode"})
    ->Args({1, ModeNormal})
    ->Args({7, ModeNormal})
    ->Args({1, ModeRanked})
    ->Unit(benchmark::kMillisecond);

// A picture in the middle of the screen that a touch there presses first.
PicBox* pressablePictureInView(const PicWorld* world) {
    for (PicBox* box : world->getBoxes()) {
        const engine::Vec2 at = box->getParent()->convertToWorldSpace(box->getPosition());
        if (at.x < 200 || at.x > 600 || at.y < 150 || at.y > 350) continue;
        if (!box->getInfo() || isSpecialName(box->getInfo()->name)) continue;
        for (PicBox* first : world->getBoxes()) {
            if (first->hitTestPoint(at)) {
                if (first == box) return box;
                break;
            }
        }
    }
    return nullptr;
}

// Taps the picture `box` at its centre through the touch dispatch.
void tapOn(PicBox* box) {
    const engine::Vec2 at = box->getParent()->convertToWorldSpace(box->getPosition());
    const engine::TouchPoint point{1, at};
    engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
    touches.touchesBegan({&point, 1});
    touches.touchesEnded({&point, 1});
}

// Every iteration taps a picture of the first target's kind and must lower its count. The game
// is an endless one, which a run of hits never ends (a normal level passes after its last
// picture).
void BM_TapOnTarget(benchmark::State& state) {
    harness::Harness h;
    engine::Log::setSink({});
    GameScene* game = setUpGame(3, ModeEndless);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(game);
    h.run(scene);
    game->play();
    if (game->getTargets().empty()) {
        state.SkipWithError("no target");
        return;
    }
    LookingForItem* target = game->getTargets().front().get();
    target->setCount(1 << 30);
    engine::RefPtr<PicKind> kind(PicKind::create());
    kind->addSure(target->getKindName());
    // One tap first, so that the touch ring exists; its labels are gone 2 s later. The tapped
    // picture is swapped for another, which may no longer cover the point, so the picture of
    // the iterations is chosen after it.
    PicBox* box = pressablePictureInView(game->getWorld());
    if (!box) {
        state.SkipWithError("no pressable picture");
        return;
    }
    box->setKind(kind.get());
    tapOn(box);
    h.seconds(3);
    box = pressablePictureInView(game->getWorld());
    if (!box) {
        state.SkipWithError("no pressable picture after the first tap");
        return;
    }
    engine::Node* effects = game->getWorld()->getEffectLayer();
    const std::size_t effectChildren = effects->getChildrenCount();
    const int wrongBefore = game->getWrongTaps();
    for (auto _ : state) {
        state.PauseTiming();
        // The swap that a hit starts waits for a frame that never comes, so the picture keeps
        // covering the point; only its kind is put back.
        box->setKind(kind.get());
        game->getControl()->setTimeLeft(1000);
        const int countBefore = target->getCount();
        state.ResumeTiming();
        tapOn(box);
        state.PauseTiming();
        if (target->getCount() != countBefore - 1) {
            state.SkipWithError("a tap did not lower the target's count");
            break;
        }
        while (effects->getChildrenCount() > effectChildren) {
            effects->removeChild(effects->getChildren().back().get());
        }
        state.ResumeTiming();
    }
    state.counters["hits"] = static_cast<double>((1 << 30) - 1 - target->getCount());
    state.counters["wrong"] = game->getWrongTaps() - wrongBefore;
}
BENCHMARK(BM_TapOnTarget)->Unit(benchmark::kMicrosecond);

// Each frame's time, the main thread's share of it (the rest is waiting for the rasteriser's
// threads, or for the processor on a loaded machine) and its draw calls.
struct TimedFrames {
    std::vector<double> ms;
    std::vector<double> mainThreadMs;
    std::vector<int> drawCalls;
    // Per frame, the batches of other textures than the field's atlases (the HUD, the backdrop).
    std::vector<int> batchesBesideTheField;
    // The batches of the frame with the most draw calls, one line each.
    std::string busiestFrame;
};

// Whether `batch` draws from one of the field's picture atlases.
bool drawsTheField(const engine::RenderQueue::Batch& batch) {
    return std::any_of(batch.textures.begin(), batch.textures.begin() + batch.textureCount,
                       [](const engine::Texture* texture) {
                           return texture && texture->name().find("/pic/P") != std::string::npos;
                       });
}

// One line a batch: its quads, its textures (or none, for plain colours) and its clip, so a
// reader sees which texture breaks a run.
std::string batchLines(const engine::RenderQueue& queue) {
    std::string lines;
    for (const engine::RenderQueue::Batch& batch : queue.batches()) {
        std::string textures;
        for (uint32_t slot = 0; slot < batch.textureCount; ++slot) {
            const engine::Texture* texture = batch.textures[slot];
            textures += (slot ? " + " : "") + (texture ? texture->name() : "(colour)");
        }
        char line[1024];
        std::snprintf(line, sizeof line, "  %4u quads  %s%s\n", batch.quadCount, textures.c_str(),
                      batch.clipped ? "  [clipped]" : "");
        lines += line;
    }
    return lines;
}

// Times every frame while `script` plays.
void playTimed(harness::Harness& h, const std::string& script, TimedFrames& frames) {
    host::ParsedScript parsed =
        host::parseInputScript(script, engine::Director::getInstance().getFrameInterval());
    host::ScriptRunner runner(std::move(parsed.steps), nullptr, h.renderer());
    while (runner.beforeFrame()) {
        const auto start = std::chrono::steady_clock::now();
        const double mainStart = bench_support::threadMilliseconds();
        h.frames(1);
        frames.ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        frames.mainThreadMs.push_back(bench_support::threadMilliseconds() - mainStart);
        const int calls = h.renderer()->lastDrawCalls();
        if (frames.drawCalls.empty() ||
            calls > *std::max_element(frames.drawCalls.begin(), frames.drawCalls.end())) {
            frames.busiestFrame = batchLines(engine::Director::getInstance().getRenderQueue());
        }
        frames.drawCalls.push_back(calls);
        const auto& batches = engine::Director::getInstance().getRenderQueue().batches();
        frames.batchesBesideTheField.push_back(
            static_cast<int>(std::count_if(batches.begin(), batches.end(), [](const auto& batch) {
                return !drawsTheField(batch);
            })));
    }
}

// The value below which `share` of the sorted `values` lie.
double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

void BM_FramesOfScriptedGame(benchmark::State& state) {
    harness::Harness h(harness::Harness::Options{.offscreen = true});
    engine::Log::setSink({});
    TimedFrames frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Held: the rounds find every target, and the results then replace the game's scene.
        engine::RefPtr<GameScene> game(setUpGame(1, ModeNormal));
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(game.get());
        h.run(scene);
        game->play();
        state.counters["setup_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // The start countdown, then rounds of a drag along the field and a tap on a picture.
        playTimed(h, "wait 3.5", frames);
        for (int round = 0; round < 30 && !game->isGameEnded(); ++round) {
            playTimed(h, round % 2 ? "drag 650 250 150 250 0.3" : "drag 150 250 650 250 0.3",
                      frames);
            if (PicBox* box = pressablePictureInView(game->getWorld())) {
                const engine::Vec2 at = box->getParent()->convertToWorldSpace(box->getPosition());
                playTimed(h, "tap " + std::to_string(at.x) + " " + std::to_string(at.y), frames);
            }
            playTimed(h, "wait 0.5", frames);
        }
        state.counters["rss_MB"] =
            static_cast<double>(host::FrameTimeLog::residentKilobytes()) / 1e3;
        state.counters["texture_MB"] =
            static_cast<double>(engine::TextureCache::getInstance().textureBytes()) / 1e6;
    }
    const std::vector<double>& frameMs = frames.ms;
    const std::vector<double> calls(frames.drawCalls.begin(), frames.drawCalls.end());
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["median_ms"] = percentile(frameMs, 0.5);
    state.counters["p99_ms"] = percentile(frameMs, 0.99);
    state.counters["max_ms"] = *std::max_element(frameMs.begin(), frameMs.end());
    state.counters["over_16ms"] = static_cast<double>(
        std::count_if(frameMs.begin(), frameMs.end(), [](double ms) { return ms > 16; }));
    state.counters["main_thread_p99_ms"] = percentile(frames.mainThreadMs, 0.99);
    state.counters["main_thread_max_ms"] =
        *std::max_element(frames.mainThreadMs.begin(), frames.mainThreadMs.end());
    state.counters["draw_calls_median"] = percentile(calls, 0.5);
    state.counters["draw_calls_max"] = *std::max_element(calls.begin(), calls.end());
    state.counters["batches_beside_field_max"] =
        *std::max_element(frames.batchesBesideTheField.begin(), frames.batchesBesideTheField.end());
    state.counters["texture_pages"] = static_cast<double>(engine::TexturePage::pageCount());
    std::fprintf(stderr, "The batches of the frame with the most draw calls:\n%s",
                 frames.busiestFrame.c_str());
}
BENCHMARK(BM_FramesOfScriptedGame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
