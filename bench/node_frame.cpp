// Engine overhead of one frame without drawing: actions, timers and the traversal of a tree of
// 600 nodes that each run an action, with every heap allocation of the frame counted.
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"
#include "engine/actions/Actions.h"
#include "engine/render/QuadBuilder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using bench_support::allocations;

namespace engine {
namespace {

// Stands in for a sprite: one untextured quad per draw.
class QuadNode : public Node {
public:
    static QuadNode* create() { return autoreleased(new QuadNode()); }
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld, uint8_t opacity) override {
        const Rect local({0, 0}, getContentSize());
        const Quad quad = makeQuad(nodeToWorld, local, {}, tint(getColor(), opacity));
        queue.add(nullptr, quad);
    }
};

// 20 groups of 30 nodes; every node moves back and forth and turns, every group has a timer.
void buildTree(Scene* scene, bool drawQuads) {
    for (int g = 0; g < 20; ++g) {
        Node* group = Node::create();
        group->setPosition(static_cast<float>(g * 40), 240);
        group->schedule("tick", [](float) {}, {0.5f});
        scene->addChild(group, g % 3);
        for (int i = 0; i < 30; ++i) {
            Node* node = drawQuads ? QuadNode::create() : Node::create();
            node->setContentSize({32, 32});
            node->setAnchorPoint({0.5f, 0.5f});
            node->setPosition(0, static_cast<float>(i * 8 - 120));
            auto* move = MoveBy::create(0.5f + 0.01f * static_cast<float>(i), {20, 10});
            node->runAction(RepeatForever::create(Sequence::create(move, move->reverse())));
            node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
            group->addChild(node, i % 5);
        }
    }
}

// Runs `body` once per benchmark iteration on the tree in steady state, counting allocations.
template <typename Body>
void measure(benchmark::State& state, bool drawQuads, Body body) {
    Director& director = Director::getInstance();
    director.reset();
    director.setRenderer(nullptr);
    Scene* scene = Scene::create();
    buildTree(scene, drawQuads);
    director.runWithScene(scene);
    for (int i = 0; i < 120; ++i) director.stepFrame();  // reach steady state
    body(director, scene);                               // and let the body's buffers grow

    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        body(director, scene);
        ++frames;
    }
    const long allocated = allocations.load() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocated) / frames : 0;
    state.counters["quads"] = static_cast<double>(director.getRenderQueue().quads().size());
    director.reset();
}

// A whole frame: main-thread queue, actions, timers, traversal, pool drain.
void frameOf600Nodes(benchmark::State& state) {
    measure(state, state.range(0) != 0, [](Director& director, Scene*) { director.stepFrame(); });
}
BENCHMARK(frameOf600Nodes)->Arg(0)->Arg(1)->ArgName("quads")->Unit(benchmark::kMicrosecond);

// The actions' share of a frame.
void actionsOf600Nodes(benchmark::State& state) {
    measure(state, false,
            [](Director& director, Scene*) { director.getActionManager().update(1.0f / 60); });
}
BENCHMARK(actionsOf600Nodes)->Unit(benchmark::kMicrosecond);

// The traversal alone, of a tree that stands still (every transform cached).
void visitOf600Nodes(benchmark::State& state) {
    RenderQueue queue;
    measure(state, true, [&](Director&, Scene* scene) {
        queue.clear();
        scene->visit(queue, AffineTransform::identity(), 255);
    });
}
BENCHMARK(visitOf600Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
