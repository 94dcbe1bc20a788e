// Sprite throughput: N turned and scaled sprites from one atlas, each with a running action,
// drawn by the engine's GLES2 batches, by a raw loop of SDL_RenderGeometry and by an SFML vertex
// array, side by side at each count (SFML needs an X display: run under xvfb-run). Also the
// engine's own cost per frame with the null renderer, with heap allocations counted.
#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <SFML/Graphics.hpp>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "bench/CountingAllocator.h"
#include "engine/actions/Actions.h"
#include "engine/backend/Backend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using bench_support::allocations;

namespace {

const std::string kAtlas = LUMIVANE_TEST_DATA "/engine/strip.png";
constexpr int kFrameSize = 32;
constexpr int kFrames = 4;
constexpr float kDegreesPerSecond = 180;
constexpr float kStep = 1.0f / 60.0f;

// Where sprite i sits, how large it is and which atlas frame it shows: the same for all three.
struct Placement {
    float x, y, scale, startDegrees;
    int frame;
};

std::vector<Placement> placements(int count) {
    std::vector<Placement> all;
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    for (int i = 0; i < count; ++i) {
        all.push_back({next() * 800, next() * 480, 0.5f + next(), next() * 360, i % kFrames});
    }
    return all;
}

// Waits for the GPU so a frame's time includes its drawing, and adds the time spent before
// the wait (update, traversal and submission on the CPU) to `submitSeconds`.
void finishFrame(std::chrono::steady_clock::time_point frameStart, double& submitSeconds) {
    submitSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    glFinish();
}

// Processor time of every thread of the process (the rasteriser's included), in seconds.
double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Per-frame counters shared by the three drawing loops; `processStart` is `processSeconds()`
// before the first frame.
void reportFrame(benchmark::State& state, int drawCalls, double submitSeconds,
                 double processStart) {
    state.counters["draw_calls"] = drawCalls;
    state.counters["process_cpu_ms"] = benchmark::Counter((processSeconds() - processStart) * 1000,
                                                          benchmark::Counter::kAvgIterations);
    state.counters["submit_ms"] =
        benchmark::Counter(submitSeconds * 1000, benchmark::Counter::kAvgIterations);
}

// The four corners of a sprite turned clockwise by `degrees`, in y-up design units.
void corners(const Placement& p, float degrees, float out[8]) {
    const float radians = -degrees * 3.14159265f / 180;
    const float c = std::cos(radians) * p.scale;
    const float s = std::sin(radians) * p.scale;
    const float h = kFrameSize / 2.0f;
    const float local[4][2] = {{-h, -h}, {h, -h}, {-h, h}, {h, h}};
    for (int k = 0; k < 4; ++k) {
        out[k * 2] = p.x + c * local[k][0] - s * local[k][1];
        out[k * 2 + 1] = p.y + s * local[k][0] + c * local[k][1];
    }
}

// Puts a scene of `count` sprites, each turning for ever, on the director drawn by `renderer`.
void runSpriteScene(engine::Renderer* renderer, int count) {
    using namespace engine;
    Director& director = Director::getInstance();
    director.reset();
    director.setRenderer(renderer);
    Scene* scene = Scene::create();
    Texture* atlas = TextureCache::getInstance().addImage(kAtlas);
    for (const Placement& p : placements(count)) {
        Sprite* sprite = Sprite::createWithTexture(
            atlas, {static_cast<float>(p.frame * kFrameSize), 0, kFrameSize, kFrameSize});
        sprite->setPosition(p.x, p.y);
        sprite->setScale(p.scale);
        sprite->setRotation(p.startDegrees);
        sprite->runAction(RepeatForever::create(RotateBy::create(2, 2 * kDegreesPerSecond)));
        scene->addChild(sprite);
    }
    director.runWithScene(scene);
    for (int warm = 0; warm < 3; ++warm) director.stepFrame();
}

// Takes the scene and the renderer off the director again.
void stopSpriteScene() {
    engine::Director::getInstance().reset();
    engine::Director::getInstance().setRenderer(nullptr);
    engine::AutoreleasePool::instance().drain();
}

void engineSprites(benchmark::State& state) {
    using namespace engine;
    auto renderer = createBackend({BackendKind::Offscreen, 800, 480, "bench"});
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    runSpriteScene(renderer.get(), static_cast<int>(state.range(0)));
    Director& director = Director::getInstance();
    double submitSeconds = 0;
    const double processStart = processSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        director.stepFrame();
        finishFrame(start, submitSeconds);
    }
    reportFrame(state, renderer->lastDrawCalls(), submitSeconds, processStart);
    stopSpriteScene();
}

// The SDL set-up of the engine's offscreen backend, without the engine.
struct RawSdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    RawSdl() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("raw", 0, 0, 800, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer) return;
        SDL_RenderSetLogicalSize(renderer, 800, 480);
    }
    ~RawSdl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

void rawGeometry(benchmark::State& state) {
    RawSdl sdl;
    if (!sdl.renderer) return state.SkipWithError("no offscreen renderer");
    auto texture = engine::TextureCache::getInstance().addImage(kAtlas);
    const engine::Image image = texture->pixels();
    sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ABGR8888,
                                    SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    SDL_UpdateTexture(sdl.texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(sdl.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl.texture, SDL_ScaleModeLinear);
    const std::vector<Placement> all = placements(static_cast<int>(state.range(0)));
    std::vector<SDL_Vertex> vertices(all.size() * 4);
    std::vector<int> indices;
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        indices.insert(indices.end(),
                       {i * 4, i * 4 + 1, i * 4 + 2, i * 4 + 2, i * 4 + 1, i * 4 + 3});
    }
    float elapsed = 0;
    double submitSeconds = 0;
    const double processStart = processSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        elapsed += kStep;
        for (size_t i = 0; i < all.size(); ++i) {
            float xy[8];
            corners(all[i], all[i].startDegrees + elapsed * kDegreesPerSecond, xy);
            const float u0 = static_cast<float>(all[i].frame) / kFrames;
            const float u1 = u0 + 1.0f / kFrames;
            const float uv[4][2] = {{u0, 1}, {u1, 1}, {u0, 0}, {u1, 0}};
            for (int k = 0; k < 4; ++k) {
                vertices[i * 4 + k] = {
                    {xy[k * 2], 480 - xy[k * 2 + 1]}, {255, 255, 255, 255}, {uv[k][0], uv[k][1]}};
            }
        }
        SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
        SDL_RenderClear(sdl.renderer);
        SDL_RenderGeometry(sdl.renderer, sdl.texture, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderPresent(sdl.renderer);
        finishFrame(start, submitSeconds);
    }
    reportFrame(state, 1, submitSeconds, processStart);
    engine::AutoreleasePool::instance().drain();
}

void sfmlVertexArray(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("SFML needs an X display (xvfb-run)");
    sf::RenderWindow window(sf::VideoMode(800, 480), "sfml", sf::Style::None);
    window.setVerticalSyncEnabled(false);
    sf::Texture atlas;
    if (!atlas.loadFromFile(kAtlas)) return state.SkipWithError("SFML cannot load the atlas");
    const std::vector<Placement> all = placements(static_cast<int>(state.range(0)));
    sf::VertexArray vertices(sf::Triangles, all.size() * 6);
    atlas.setSmooth(true);
    float elapsed = 0;
    double submitSeconds = 0;
    const double processStart = processSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        elapsed += kStep;
        for (size_t i = 0; i < all.size(); ++i) {
            float xy[8];
            corners(all[i], all[i].startDegrees + elapsed * kDegreesPerSecond, xy);
            const float u0 = static_cast<float>(all[i].frame * kFrameSize);
            const float u1 = u0 + kFrameSize;
            const sf::Vector2f uv[4] = {{u0, kFrameSize}, {u1, kFrameSize}, {u0, 0}, {u1, 0}};
            const int order[6] = {0, 1, 2, 2, 1, 3};
            for (int k = 0; k < 6; ++k) {
                const int c = order[k];
                vertices[i * 6 + k] =
                    sf::Vertex({xy[c * 2], 480 - xy[c * 2 + 1]}, sf::Color::White, uv[c]);
            }
        }
        window.clear(sf::Color::Black);
        window.draw(vertices, &atlas);
        window.display();
        finishFrame(start, submitSeconds);
    }
    reportFrame(state, 1, submitSeconds, processStart);
}

// Update plus traversal for N sprites with actions (600 is the goal), with the null renderer.
void engineOverheadNull(benchmark::State& state) {
    using namespace engine;
    auto renderer = createBackend({BackendKind::Null});
    runSpriteScene(renderer.get(), static_cast<int>(state.range(0)));
    Director& director = Director::getInstance();
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        director.stepFrame();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
    state.counters["draw_calls"] = renderer->lastDrawCalls();
    stopSpriteScene();
}

}  // namespace

// The three drawing loops side by side at each sprite count, in one run, so each ratio is taken
// under the same load.
int main(int argc, char** argv) {
    for (int count : {500, 2000, 10000, 50000}) {
        for (auto [name, loop] :
             {std::pair{"engineSprites", &engineSprites}, std::pair{"rawGeometry", &rawGeometry},
              std::pair{"sfmlVertexArray", &sfmlVertexArray}}) {
            benchmark::RegisterBenchmark(name, loop)->Arg(count)->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("engineOverheadNull", engineOverheadNull)
        ->Arg(600)
        ->Arg(10000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
