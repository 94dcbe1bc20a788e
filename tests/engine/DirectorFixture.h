/*
 * Gives each test a freshly reset director whose scene is already running, and resets the shared
 * director again afterwards so that nothing leaks into the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

// A clean director with one running scene, stepped in whole frames of 1/60 s.
class DirectorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        director().setFrameInterval(1.0 / 60.0);
        Log::clear();
        scene = Scene::create();
        director().runWithScene(scene);
        // A scene change waits for a frame, so one is stepped before the test body starts.
        stepFrames(1);
    }
    void TearDown() override { director().reset(); }

    static Director& director() { return Director::getInstance(); }
    static void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) director().stepFrame();
    }

    Scene* scene = nullptr;
};

}  // namespace engine
