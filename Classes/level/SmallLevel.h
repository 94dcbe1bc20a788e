#pragma once

#include <vector>

#include "ExitCCLayer.h"
#include "engine/core/RefPtr.h"

namespace engine {
class Scene;
}

// The level map of one chapter: the map picture with a marker on every level point, and the
// player's character walking along the road from the previous level's point to the next
// level's. The type of that point decides the game that follows (normal, coin or boss level);
// when the walk ends the game start follows.
class SmallLevel : public ExitCCLayer {
public:
    // The walk from one level to the next, in seconds.
    static constexpr float kWalkSeconds = 3.0f;

    // A plain scene holding a new map of the profile's current chapter, walk started.
    static engine::Scene* scene();
    // A new autoreleased, empty map layer.
    static SmallLevel* create();

    // Sets the normal game mode and builds the map of the profile's current chapter.
    void initLevel();
    // Draws the markers and starts the character's walk to the current level.
    void runLevel();
    // Asks for the next game's pictures: the walk and the game start's cover are their time.
    void onEnter() override;
    // The end of the walk: on to the game start.
    void callbackToGame(engine::Node* node);
    // Replaces the running scene with the game start.
    void changeScene();

    // The chapter shown (the current chapter when `initLevel` ran).
    [[nodiscard]] int getChapter() const { return chapter; }
    // Point indices where the levels' walks end: entry k is level k's point, entry 0 the
    // road's start.
    [[nodiscard]] const std::vector<int>& getLevelList() const { return levelList; }

private:
    // The stretch of road a walk follows: point indices, both included.
    struct Walk {
        int from;
        int to;
    };

    SmallLevel() = default;
    // The walk to the profile's current level. A level outside 1 to `lastLevel` is brought
    // inside, logged and saved; past the last level the character stands at it.
    Walk chooseWalk(int lastLevel);

    // Holds the map picture, the markers and the character; remade by every `initLevel`.
    engine::RefPtr<engine::Layer> bgLayer;
    int chapter = 0;
    std::vector<int> levelList;
};
