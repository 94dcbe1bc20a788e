#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "../scene/GameFixture.h"
#include "Scene/GameControl.h"
#include "Scene/GamePKLayer.h"
#include "Scene/LookingForItem.h"
#include "Scene/ScenePK.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "pic/PicBox.h"
#include "pic/PicWorld.h"
#include "pic/TrickPictures.h"
#include "player/ItemManager.h"
#include "player/UserData.h"

// Plays a real versus match headless: both halves built from the real content, turned on the
// design screen, and touched through the engine's touch dispatch.
class VersusTest : public GameTest {
protected:
    // Seconds from the match's creation to its build, and from the build to the start.
    static constexpr double kBuildSeconds = 1.05;
    static constexpr double kCountdownSeconds = 4.05;

    VersusTest() { resetMatchRecord(); }
    explicit VersusTest(harness::Harness::Options options) : GameTest(options) {
        resetMatchRecord();
    }
    ~VersusTest() override { resetMatchRecord(); }

    // The running score and the two portraits outlive a match in the profile; each test starts
    // from none, so that its draws and its score are its own.
    static void resetMatchRecord() {
        UserData::getInstance()->resetPkScore();
        UserData::getInstance()->resetPkHead();
    }

    // A match of the first level, built but still counting down.
    ScenePK* buildMatch() {
        UserData::getInstance()->setBigLevel(1);
        UserData::getInstance()->setSmallLevel(1);
        h.run(ScenePK::scene());
        h.seconds(kBuildSeconds);
        return h.find<ScenePK>();
    }
    // The same, started.
    ScenePK* startMatch() {
        ScenePK* match = buildMatch();
        h.seconds(kCountdownSeconds);
        return match;
    }

    // A picture of a half that `wanted` accepts, dragged into view, and the point where a touch
    // presses it; none when no such picture can be reached.
    std::optional<recorder::TapPlanner::Reached> reachablePicture(
        GameScene* half, const std::function<bool(PicBox*)>& wanted) {
        const recorder::TapPlanner planner([this](const std::string& line) { perform(line); });
        return planner.reachPicture(half, wanted);
    }
};
