#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "Harness.h"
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
class VersusTest : public ::testing::Test {
protected:
    // Seconds from the match's creation to its build, and from the build to the start.
    static constexpr double kBuildSeconds = 1.05;
    static constexpr double kCountdownSeconds = 4.05;

    VersusTest() = default;
    explicit VersusTest(harness::Harness::Options options) : h(options) {}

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

    // The design point of a picture's centre.
    static engine::Vec2 screenPointOf(const PicBox* box) {
        return box->getParent()->convertToWorldSpace(box->getPosition());
    }
    // Whether a touch at a design point reaches a half's field (inside its touchable band,
    // on no button).
    bool reachesField(const GameScene* half, engine::Vec2 at) const {
        const PicWorld* world = half->getWorld();
        const engine::Vec2 local = world->convertToNodeSpace(at);
        const float bottom = static_cast<float>(world->getMargin());
        if (local.x < 5 || local.x > half->getContentSize().width - 5 || local.y < bottom + 5 ||
            local.y > bottom + static_cast<float>(world->getWorldHeight()) - 5) {
            return false;
        }
        for (engine::MenuItem* item : h.findAll<engine::MenuItem>()) {
            if (item->isVisible() && item->getParent()->isVisible() && item->hitTest(at)) {
                return false;
            }
        }
        return true;
    }
    // A picture of a half that `wanted` accepts and that a touch at its centre would press.
    PicBox* reachablePicture(const GameScene* half,
                             const std::function<bool(PicBox*)>& wanted) const {
        for (PicBox* box : half->getWorld()->getBoxes()) {
            if (!wanted(box)) continue;
            const engine::Vec2 at = screenPointOf(box);
            if (reachesField(half, at) && firstBoxAt(half->getWorld(), at) == box) return box;
        }
        return nullptr;
    }
    // Taps such a picture, scrolling the half along with drags until one is in view.
    PicBox* tapPicture(const GameScene* half, const std::function<bool(PicBox*)>& wanted) {
        for (int screen = 0; screen < 8; ++screen) {
            if (PicBox* box = reachablePicture(half, wanted)) {
                h.tap(screenPointOf(box));
                return box;
            }
            const bool forward = screen < 4;
            const float y = static_cast<float>(half->getWorld()->getMargin()) + 100;
            const engine::Vec2 from = half->convertToWorldSpace({forward ? 420.0f : 60.0f, y});
            const engine::Vec2 to = half->convertToWorldSpace({forward ? 60.0f : 420.0f, y});
            h.drag(from, to, 0.2);
            h.seconds(0.6);
        }
        return nullptr;
    }
    // The first picture in placement order that a design point presses.
    static PicBox* firstBoxAt(const PicWorld* world, engine::Vec2 point) {
        for (PicBox* box : world->getBoxes()) {
            if (box->hitTestPoint(point)) return box;
        }
        return nullptr;
    }
    // Whether a picture counts for a listed target of its half.
    static bool matchesTarget(const GameScene* half, const PicBox* box) {
        if (!box->getKind() || !box->getInfo() || isSpecialName(box->getInfo()->name)) {
            return false;
        }
        for (const auto& target : half->getTargets()) {
            if (box->getKind()->isMe(target->getKindName())) return true;
        }
        return false;
    }

    harness::Harness h;
};
