#include "TapPlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Scene/GameScene.h"
#include "Scene/LookingForItem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "pic/PicBox.h"
#include "pic/PicInfo.h"
#include "pic/PicKind.h"
#include "pic/PicWorld.h"
#include "pic/TrickPictures.h"

namespace recorder {
namespace {

// The longest drag, as a share of the game's width, and the distance from the middle under
// which a picture counts as in view.
constexpr float kLongestShare = 0.75f;
constexpr float kInView = 40;
// Height of the drags that scroll a field, as a share of the game's height.
constexpr float kDragHeight = 250.0f / 480.0f;
// Drags and searches before a picture counts as out of reach.
constexpr int kAttempts = 12;
// Where across a picture's frame, as shares of its size from the middle, a press is tried
// when its middle is covered.
constexpr float kAcross[] = {-0.3f, 0.0f, 0.3f};

// Whether a button under `node` is shown (its parents too), enabled and under `at`: one that
// would take a touch there.
bool buttonAt(const engine::Node* node, engine::Vec2 at) {
    if (!node->isVisible()) return false;
    const auto* item = dynamic_cast<const engine::MenuItem*>(node);
    if (item && item->isEnabled() && item->hitTest(at)) return true;
    for (const auto& child : node->getChildren()) {
        if (buttonAt(child.get(), at)) return true;
    }
    return false;
}

}  // namespace

PicBox* TapPlanner::tapPicture(GameScene* game, const Wanted& wanted) const {
    const std::optional<Reached> reached = reachPicture(game, wanted);
    if (!reached) return nullptr;
    perform_("tap " + coordinates(reached->at));
    return reached->box;
}

std::optional<TapPlanner::Reached> TapPlanner::reachPicture(GameScene* game,
                                                            const Wanted& wanted) const {
    PicWorld* world = game->getWorld();
    // Distances and drags run along the game's own width, so a turned versus half is played
    // the same way as a whole screen.
    const engine::Size size = game->getContentSize();
    const float middle = size.width / 2;
    const float reach = size.width * kLongestShare;
    const float dragY = size.height * kDragHeight;
    const auto along = [game](const PicBox* box) {
        return game->convertToNodeSpace(screenPointOf(box)).x;
    };
    std::vector<PicBox*> skipped;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        PicBox* nearest = nullptr;
        for (PicBox* box : world->getBoxes()) {
            if (!wanted(box) || std::find(skipped.begin(), skipped.end(), box) != skipped.end()) {
                continue;
            }
            if (!nearest || std::abs(along(box) - middle) < std::abs(along(nearest) - middle)) {
                nearest = box;
            }
        }
        if (!nearest) return std::nullopt;
        if (const std::optional<engine::Vec2> at = pressPointOf(game, nearest)) {
            return Reached{nearest, *at};
        }
        const float away = std::abs(along(nearest) - middle);
        const float shift = std::clamp(middle - along(nearest), -reach, reach);
        if (std::abs(shift) < kInView) {
            skipped.push_back(nearest);  // in view but covered: try another picture
            continue;
        }
        perform_("drag " + coordinates(game->convertToWorldSpace({middle - shift / 2, dragY})) +
                 " " + coordinates(game->convertToWorldSpace({middle + shift / 2, dragY})) +
                 " 0.2");
        perform_("wait 0.6");
        if (std::abs(along(nearest) - middle) > away - 1) {
            // Against the end of the field: the drag brought it no nearer.
            skipped.push_back(nearest);
        }
    }
    return std::nullopt;
}

engine::Vec2 TapPlanner::screenPointOf(const PicBox* box) {
    return box->getParent()->convertToWorldSpace(box->getPosition());
}

PicBox* TapPlanner::firstBoxAt(const PicWorld* world, engine::Vec2 point) {
    for (PicBox* box : world->getBoxes()) {
        if (box->hitTestPoint(point)) return box;
    }
    return nullptr;
}

bool TapPlanner::reachesField(const GameScene* game, engine::Vec2 at) {
    // Inside the game (a versus half covers part of the screen only) and inside its field's
    // touchable band.
    const engine::Vec2 inGame = game->convertToNodeSpace(at);
    const engine::Size size = game->getContentSize();
    const PicWorld* world = game->getWorld();
    const engine::Vec2 inWorld = world->convertToNodeSpace(at);
    const auto bottom = static_cast<float>(world->getMargin());
    if (inGame.x < 5 || inGame.x > size.width - 5 || inGame.y < 5 || inGame.y > size.height - 5 ||
        inWorld.y < bottom + 5 ||
        inWorld.y > bottom + static_cast<float>(world->getWorldHeight()) - 5) {
        return false;
    }
    const engine::Scene* running = engine::Director::getInstance().getRunningScene();
    return !running || !buttonAt(running, at);
}

std::optional<engine::Vec2> TapPlanner::pressPointOf(const GameScene* game, PicBox* box) {
    const engine::Vec2 offsets[] = {{0, 0}, {8, 8}, {-8, -8}, {8, -8}, {-8, 8}};
    for (engine::Vec2 offset : offsets) {
        const engine::Vec2 at = screenPointOf(box) + offset;
        if (reachesField(game, at) && firstBoxAt(game->getWorld(), at) == box) return at;
    }
    // A neighbour's frame may cover the middle: a player taps what shows of the picture, so
    // points across its own frame are tried too.
    const engine::Sprite* view = box->getView();
    if (!view) return std::nullopt;
    const engine::Size size = view->getContentSize();
    for (const float fy : kAcross) {
        for (const float fx : kAcross) {
            const engine::Vec2 at =
                view->convertToWorldSpace({size.width * (0.5f + fx), size.height * (0.5f + fy)});
            if (reachesField(game, at) && firstBoxAt(game->getWorld(), at) == box) return at;
        }
    }
    return std::nullopt;
}

std::string TapPlanner::coordinates(engine::Vec2 at) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", static_cast<double>(at.x),
                  static_cast<double>(at.y));
    return text;
}

bool TapPlanner::matchesTarget(const GameScene* game, const PicBox* box) {
    if (!box->getKind() || !box->getInfo() || isSpecial(box)) return false;
    for (const auto& target : game->getTargets()) {
        if (box->getKind()->isMe(target->getKindName())) return true;
    }
    return false;
}

bool TapPlanner::isSpecial(const PicBox* box) {
    return box->getInfo() && isSpecialName(box->getInfo()->name);
}

}  // namespace recorder
