#pragma once

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

// A fixture with a running scene and fingers driven at design coordinates through the
// director's touch dispatcher, as the host drives them between frames.
class TouchTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        Director::getInstance().stepFrame();
    }

    void TearDown() override {
        touches().cancelAllTouches();
        Director::getInstance().reset();
    }

    static TouchDispatcher& touches() { return Director::getInstance().getTouchDispatcher(); }

    static void press(Vec2 at, int id = 1) { send(&TouchDispatcher::touchesBegan, at, id); }
    static void move(Vec2 at, int id = 1) { send(&TouchDispatcher::touchesMoved, at, id); }
    static void release(Vec2 at, int id = 1) { send(&TouchDispatcher::touchesEnded, at, id); }
    static void tap(Vec2 at) {
        press(at);
        release(at);
    }
    // Steps whole frames covering `seconds`.
    static void stepSeconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame) {
            Director::getInstance().stepFrame();
        }
    }

    RefPtr<Scene> scene;

private:
    static void send(void (TouchDispatcher::*phase)(std::span<const TouchPoint>), Vec2 at, int id) {
        const TouchPoint point{id, at};
        (touches().*phase)(std::span<const TouchPoint>(&point, 1));
    }
};

}  // namespace engine
