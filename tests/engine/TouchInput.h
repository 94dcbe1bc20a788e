#pragma once

#include <span>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "tests/engine/DirectorFixture.h"

namespace engine::testing_support {

// The dispatcher the host feeds between frames.
inline TouchDispatcher& touches() {
    return Director::getInstance().getTouchDispatcher();
}

inline void sendTouch(void (TouchDispatcher::*phase)(std::span<const TouchPoint>), Vec2 at,
                      int id) {
    const TouchPoint point{id, at};
    (touches().*phase)(std::span<const TouchPoint>(&point, 1));
}
// A finger goes down at a design point.
inline void press(Vec2 at, int id = 1) {
    sendTouch(&TouchDispatcher::touchesBegan, at, id);
}
// The finger moves to a design point.
inline void move(Vec2 at, int id = 1) {
    sendTouch(&TouchDispatcher::touchesMoved, at, id);
}
// The finger lifts at a design point.
inline void release(Vec2 at, int id = 1) {
    sendTouch(&TouchDispatcher::touchesEnded, at, id);
}
// A finger goes down and lifts at the same point.
inline void tap(Vec2 at) {
    press(at);
    release(at);
}

// A running scene whose fingers are taken away after each test.
class TouchFixture : public DirectorFixture {
protected:
    void TearDown() override {
        touches().cancelAllTouches();
        DirectorFixture::TearDown();
    }
};

}  // namespace engine::testing_support
