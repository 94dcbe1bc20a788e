/*
 * Puts the loading covers over a scene in the harness and checks the tip, the touches that reach
 * the layer below and the cover's end after 1.4 seconds. The fixture's show() sets the search
 * paths, builds the scene and runs it; the tests then tap, let time pass and look for the cover by
 * type. Where files must be missing, a test builds its scene by hand on other paths.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "QXLLoadingLayer.h"
#include "QXLMinLoadingLayer.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"

namespace {

// A layer under the cover that counts the touches it gets.
class TouchCounter : public engine::Layer {
public:
    static TouchCounter* create() {
        auto* layer = new TouchCounter();
        layer->init();
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override {
        count += static_cast<int>(touches.size());
    }
    int count = 0;
};

// Shows a loading cover over a touch counter with the tips of `tipsFolder` first in the search.
class CoverTest : public ::testing::Test {
protected:
    void show(engine::Layer* cover, const char* tipsFolder = nullptr) {
        std::vector<std::string> paths = {harness::resourcesFolder()};
        // The caller has created the cover by now, so these paths affect only what it reads from
        // here on.
        if (tipsFolder) paths.insert(paths.begin(), std::string(LUMIVANE_TEST_DATA) + tipsFolder);
        engine::FileUtils::getInstance().setSearchPaths(paths);
        counter_ = TouchCounter::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(counter_);
        // The high z-order puts the cover above the counter, so a touch counted below has passed
        // through it.
        scene->addChild(cover, 10012);
        harness_.run(scene);
    }
    std::string tip() {
        auto* label = dynamic_cast<engine::Label*>(
            harness_.findByTag(QXLLoadingLayer::kTipTag, harness_.find<QXLLoadingLayer>()));
        return label ? label->getString() : "<no tip label>";
    }
    harness::Harness harness_;
    TouchCounter* counter_ = nullptr;
};

TEST_F(CoverTest, LoadingCoverShowsATipLetsTouchesThroughAndGoesAfterOnePointFourSeconds) {
    show(QXLLoadingLayer::create());
    EXPECT_FALSE(tip().empty());
    harness_.tap({400, 240});
    EXPECT_EQ(counter_->count, 1);
    // 1.3 s falls just short of the 1.4 s, and 1.3 + 0.15 = 1.45 s just past it.
    harness_.seconds(1.3);
    EXPECT_NE(harness_.find<QXLLoadingLayer>(), nullptr);
    harness_.seconds(0.15);
    EXPECT_EQ(harness_.find<QXLLoadingLayer>(), nullptr);
}

TEST_F(CoverTest, TipsComeFromTheLinesBeforeEnd) {
    // Twelve random streams make it likely that a pick from beyond the end line would show up.
    for (long seed = 1; seed <= 12; ++seed) {
        srand48(seed);
        show(QXLLoadingLayer::create(), "/shell/tips/end");
        EXPECT_EQ(tip(), "只有这一条");
    }
}

TEST_F(CoverTest, BlankOrMissingTipsShowAnEmptyTip) {
    show(QXLLoadingLayer::create(), "/shell/tips/blank");
    EXPECT_EQ(tip(), "");
    // A folder with the loading picture but no tips file at all.
    engine::FileUtils::getInstance().setSearchPaths({LUMIVANE_TEST_DATA "/shell/tips/missing"});
    // Built without show(), which would put the resources folder back in the search.
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(QXLLoadingLayer::create(), 10012);
    harness_.run(scene);
    EXPECT_EQ(tip(), "");
}

TEST_F(CoverTest, ShortCoverGoesAfterOnePointFourSecondsAndLetsTouchesThrough) {
    show(QXLMinLoadingLayer::create());
    harness_.tap({100, 100});
    EXPECT_EQ(counter_->count, 1);
    harness_.seconds(1.45);
    EXPECT_EQ(harness_.find<QXLMinLoadingLayer>(), nullptr);
}

TEST_F(CoverTest, CoverWithoutItsPictureLogsAndStays) {
    engine::FileUtils::getInstance().setSearchPaths({LUMIVANE_TEST_DATA "/shell/tips/end"});
    counter_ = TouchCounter::create();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(QXLMinLoadingLayer::create(), 13000);
    harness_.run(scene);
    // Well past 1.4 s, so a cover that still timed its own end would be gone.
    harness_.seconds(2);
    EXPECT_TRUE(engine::Log::contains("Fun QXLMinLoadingLayer::onEnter() Run Error!"));
    EXPECT_NE(harness_.find<QXLMinLoadingLayer>(), nullptr);
}

}  // namespace
