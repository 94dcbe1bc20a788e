// A finger dragging a list of reused cells, one move per frame, on a screen that also has a
// menu and a multi-touch layer: dispatch, scrolling, cell reuse and the frame, with every heap
// allocation counted.
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableView.h"

using bench_support::allocations;

namespace engine {
namespace {

// Fifteen rows of 540 x 155, as the shop's character list has.
class Rows : public TableViewDataSource {
public:
    // Only the table's calls to cellAtIndex are counted. The size and the row count are constants,
    // so the whole list is 15 x 155 = 2,325 high.
    Size cellSize(TableView*) override { return {540, 155}; }
    std::size_t numberOfCells(TableView*) override { return 15; }
    long asked = 0;
    // A dequeued cell still carries the child tagged 123 from its first use, so a refill only
    // moves that child. The nodes are built just when no cell is free for reuse, which keeps
    // construction out of the steady state.
    TableViewCell* cellAtIndex(TableView* table, std::size_t idx) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            Node* face = Node::create();
            face->setContentSize({100, 100});
            cell->addChild(face, 0, 123);
        }
        // The offset cycles through 0, 1 and 2 with the row, for example 1 for row 7, so
        // neighbouring rows fill their cells differently.
        cell->getChildByTag(123)->setPosition(74, static_cast<float>(idx % 3));
        ++asked;
        return cell;
    }
};

// `rows` is handed to the table as a plain pointer, so it has to outlive the table's use of it.
void buildScreen(Scene* scene, Rows* rows) {
    Layer* field = Layer::create();
    field->setTouchEnabled(true);
    scene->addChild(field);
    std::vector<MenuItem*> items;
    for (int i = 0; i < 20; ++i) {
        MenuItem* item = MenuItem::create([](MenuItem*) {});
        item->setContentSize({30, 30});
        items.push_back(item);
    }
    Menu* menu = Menu::createWithItems(items);
    menu->alignItemsHorizontallyWithPadding(5);
    menu->setPosition(400, 450);
    scene->addChild(menu);
    // At 310 high the view fits exactly two rows of 155; part-way through a row, three are in
    // sight.
    TableView* table = TableView::create(rows, {540, 310});
    table->setPosition(112, 60);
    table->setVerticalFillOrder(VerticalFillOrder::TopDown);
    scene->addChild(table);
    table->reloadData();
}

void dragListOneMovePerFrame(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    director.setRenderer(nullptr);
    Rows rows;
    Scene* scene = Scene::create();
    buildScreen(scene, &rows);
    director.runWithScene(scene);
    director.stepFrame();
    TouchDispatcher& touches = director.getTouchDispatcher();
    TouchPoint finger{1, {300, 100}};
    touches.touchesBegan({&finger, 1});
    float step = 10;
    auto moveOnce = [&] {
        // The finger bounces: from 100 it climbs to 340, since 330 does not yet pass the test,
        // then turns and falls to 60. One way is 28 moves.
        if (finger.location.y > 330 || finger.location.y < 70) step = -step;
        finger.location.y += step;
        touches.touchesMoved({&finger, 1});
        director.stepFrame();
    };
    for (int i = 0; i < 200; ++i) moveOnce();  // reach steady state: every cell made once

    // Both baselines are taken after the warm-up, so building the screen and making the first
    // cells stay out of the averages.
    const long before = allocations.load();
    const long askedBefore = rows.asked;
    long frames = 0;
    for (auto _ : state) {
        moveOnce();
        ++frames;
    }
    const long allocated = allocations.load() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocated) / frames : 0;
    state.counters["cells_filled_per_frame"] =
        frames ? static_cast<double>(rows.asked - askedBefore) / frames : 0;
    touches.touchesEnded({&finger, 1});
    // The director is reset while `rows` is still in scope.
    director.reset();
}
BENCHMARK(dragListOneMovePerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
