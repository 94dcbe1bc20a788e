// Tearing down a screen of N animated sprites: every sprite plays a frame animation for ever,
// turns, and has a timer of its own; the layer holding them leaves the running scene, with
// cleanup, and the pool is drained. Goal: linear, under 10 ms for 16,000 sprites.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr int kFrameSize = 32;
constexpr int kFrames = 4;

Layer* animatedSprites(int count) {
    Texture* atlas = TextureCache::getInstance().addImage(LUMIVANE_TEST_DATA "/engine/strip.png");
    std::vector<SpriteFrame*> frames;
    for (int f = 0; f < kFrames; ++f) {
        frames.push_back(SpriteFrame::create(
            atlas, {static_cast<float>(f * kFrameSize), 0, kFrameSize, kFrameSize}));
    }
    Layer* layer = Layer::create();
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrame(frames[i % kFrames]);
        sprite->setPosition(static_cast<float>(i % 800), static_cast<float>(i % 480));
        sprite->runAction(RepeatForever::create(Animate::create(Animation::create(frames, 0.1f))));
        sprite->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
        sprite->schedule("tick", [](float) {}, {0.5f});
        layer->addChild(sprite);
    }
    return layer;
}

void BM_TearDownAnimatedSprites(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    director.setRenderer(nullptr);
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    director.stepFrame();
    for (auto _ : state) {
        state.PauseTiming();
        Layer* layer = animatedSprites(static_cast<int>(state.range(0)));
        scene->addChild(layer);
        director.stepFrame();
        state.ResumeTiming();
        layer->removeFromParent(true);
        AutoreleasePool::instance().drain();
        director.stepFrame();
    }
    director.reset();
    AutoreleasePool::instance().drain();
}
BENCHMARK(BM_TearDownAnimatedSprites)
    ->ArgName("sprites")
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
