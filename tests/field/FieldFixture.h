#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "level/StageConfig.h"
#include "pic/PicBox.h"
#include "pic/PicData.h"
#include "pic/PicKindData.h"
#include "pic/PicWorld.h"
#include "player/UserData.h"

// Absolute path of a fixture file of the play field.
inline std::string fieldFixture(const std::string& name) {
    return std::string(LUMIVANE_TEST_DATA) + "/field/" + name;
}

// The field of the design screen as the single-player game builds it.
struct FieldSize {
    int width = 2880;
    int height = 456;
    int margin = 50;
};

// Boots the engine headless, loads content and shows a field in a running scene, with touches
// fed through the engine's dispatcher.
class FieldTest : public ::testing::Test {
protected:
    FieldTest() = default;
    explicit FieldTest(harness::Harness::Options options) : h(options) {}

    // The game's own kinds file and catalogue.
    void loadRealContent() {
        PicKindData::getInstance()->loadFile("data/info.txt");
        PicData::getInstance()->loadFile("image.xml");
    }
    // A fixture catalogue of this folder (atlases come from the readers' fixtures) and the
    // fixture kinds file.
    void loadFixture(const std::string& catalogue) {
        engine::FileUtils::getInstance().setSearchPaths(
            {fieldFixture(""), std::string(LUMIVANE_TEST_DATA) + "/readers/",
             harness::resourcesFolder()});
        PicKindData::getInstance()->loadFile("kinds.txt");
        PicData::getInstance()->loadFile(catalogue);
    }
    // Makes a field of `size` with the given chapter and mode, optionally filled, and runs it
    // in a scene with the screen width as its drag range.
    PicWorld* showField(FieldSize size = {}, bool fill = true, int chapter = 1,
                        GameMode mode = ModeNormal) {
        UserData::getInstance()->setBigLevel(chapter);
        StageConfig::getInstance()->gameMode = mode;
        PicWorld* world = PicWorld::create(size.width, size.height, size.margin);
        world->setDragRange(800);
        if (fill) world->place();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(world);
        h.run(scene);
        return world;
    }

    // A finger through the dispatcher: down, moves, up, or taken away by the system.
    static void press(engine::Vec2 at, int finger = 1) {
        touch(&engine::TouchDispatcher::touchesBegan, at, finger);
    }
    static void moveTo(engine::Vec2 at, int finger = 1) {
        touch(&engine::TouchDispatcher::touchesMoved, at, finger);
    }
    static void lift(engine::Vec2 at, int finger = 1) {
        touch(&engine::TouchDispatcher::touchesEnded, at, finger);
    }
    static void cancel(engine::Vec2 at, int finger = 1) {
        touch(&engine::TouchDispatcher::touchesCancelled, at, finger);
    }

    // The design point at the centre of a box.
    static engine::Vec2 screenPointOf(const PicBox* box) {
        return box->getParent()->convertToWorldSpace(box->getPosition());
    }

    harness::Harness h;

private:
    static void touch(void (engine::TouchDispatcher::*phase)(std::span<const engine::TouchPoint>),
                      engine::Vec2 at, int finger) {
        const engine::TouchPoint point{finger, at};
        (engine::Director::getInstance().getTouchDispatcher().*phase)({&point, 1});
    }
};
