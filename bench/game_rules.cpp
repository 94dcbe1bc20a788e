// One game: setting it up (setSize and setLevel with the content reload; goal under 30 ms, so
// the loading cover hides it) and one tap on a target picture handled end to end through the
// touch dispatch: judging, labels, the flight and the swap started (goal under 0.5 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "Harness.h"
#include "Scene/GameControl.h"
#include "Scene/GameScene.h"
#include "Scene/LookingForItem.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "level/StageConfig.h"
#include "pic/PicBox.h"
#include "pic/PicKind.h"
#include "pic/PicWorld.h"
#include "pic/SpecialPictures.h"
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

void BM_TapOnTarget(benchmark::State& state) {
    harness::Harness h;
    engine::Log::setSink({});
    GameScene* game = setUpGame(3, ModeNormal);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(game);
    h.run(scene);
    game->play();
    PicBox* box = pressablePictureInView(game->getWorld());
    if (!box || game->getTargets().empty()) {
        state.SkipWithError("no pressable picture or no target");
        return;
    }
    LookingForItem* target = game->getTargets().front().get();
    target->setCount(1 << 30);
    engine::RefPtr<PicKind> kind(PicKind::create());
    kind->addSure(target->getKindName());
    const engine::Vec2 at = box->getParent()->convertToWorldSpace(box->getPosition());
    const engine::TouchPoint point{1, at};
    engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
    // One tap first, so that the touch ring exists; its labels are gone 2 s later.
    box->setKind(kind.get());
    touches.touchesBegan({&point, 1});
    touches.touchesEnded({&point, 1});
    h.seconds(3);
    engine::Node* effects = game->getWorld()->getEffectLayer();
    const std::size_t effectChildren = effects->getChildrenCount();
    for (auto _ : state) {
        state.PauseTiming();
        box->setKind(kind.get());
        game->getControl()->setTimeLeft(1000);
        state.ResumeTiming();
        touches.touchesBegan({&point, 1});
        touches.touchesEnded({&point, 1});
        state.PauseTiming();
        while (effects->getChildrenCount() > effectChildren) {
            effects->removeChild(effects->getChildren().back().get());
        }
        state.ResumeTiming();
    }
    state.counters["wrong"] = game->getWrongTaps();
}
BENCHMARK(BM_TapOnTarget)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
