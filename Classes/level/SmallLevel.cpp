/*
 * Turns one chapter's map text into a road of points, walks the character along one stretch of it
 * and then moves on to the game start. `scene` creates the layer and calls `initLevel`, which sets
 * `chapter` and a fresh `bgLayer` before `runLevel`, since `runLevel` uses both. `runLevel` fills
 * `levelList` from the points, lets `chooseWalk` turn the profile's level into two point indices,
 * and writes the mode and boss flag to the shared StageConfig. The walk ends in `callbackToGame`,
 * which reaches `changeScene` at once or through the OK of a task offer.
 */
#include "level/SmallLevel.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "BrokenContent.h"
#include "DecimalText.h"
#include "Scene/GamePictures.h"
#include "Scene/SceneReady.h"
#include "Scene/TaskInfo.h"
#include "SceneWithLayer.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "level/LevelData.h"
#include "level/StageConfig.h"
#include "player/SharedFunctions.h"
#include "player/TaskManager.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {
constexpr const char* kLevelFile = "data/level.txt";
// Map coordinates are given in this frame and scaled to the screen.
constexpr float kMapFrameWidth = 1024;
constexpr float kMapFrameHeight = 768;
constexpr int kMarkerZOrder = 2;
constexpr int kCharacterZOrder = 3;
constexpr int kTaskZOrder = 4;

// The values are the digits of a map line's third field. `readPoints` accepts the range from
// PathPoint to BossLevel, so the values must stay single digits without gaps, with these two at
// the ends.
enum PointType { PathPoint = 0, NormalLevel = 1, CoinLevel = 2, BossLevel = 3 };

// One point of the chapter's road, on the screen.
struct MapPoint {
    engine::Vec2 at;
    int type = PathPoint;
};

// The chapter's points from its "x y type" lines, or the first line that is not one in
// `brokenLine`.
std::vector<MapPoint> readPoints(const LevelMapData* map, std::string* brokenLine) {
    const engine::Size v = engine::Director::getInstance().getVisibleSize();
    std::vector<MapPoint> points;
    // Map lines count from 1. A null map skips the loop and gives an empty road with `brokenLine`
    // untouched, which lets the caller tell a missing map from a broken line.
    for (int i = 1; map && i <= map->count(); ++i) {
        std::string line = *map->getOneMapPoints(i);
        // A file with Windows line ends leaves a '\r' on the type field, which would then be two
        // characters long and fail the check below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        LevelData::splitString(line, " ", fields);
        // The check comes before atof because atof turns text that is no number into 0, which
        // would silently put the point at the screen's edge.
        const bool isPoint = fields.size() == 3 && isPlainDecimal(fields[0]) &&
                             isPlainDecimal(fields[1]) && fields[2].size() == 1 &&
                             fields[2][0] >= '0' + PathPoint && fields[2][0] <= '0' + BossLevel;
        if (!isPoint) {
            *brokenLine = line;
            // One bad line discards the points already read, so a chapter is never walked on part
            // of its road.
            return {};
        }
        // Each axis is scaled on its own: on a screen 2048 wide, x 512 becomes 512 * 2048 / 1024 =
        // 1024. Subtracting '0' turns the type digit into its PointType value.
        points.push_back(
            {{static_cast<float>(std::atof(fields[0].c_str())) * v.width / kMapFrameWidth,
              static_cast<float>(std::atof(fields[1].c_str())) * v.height / kMapFrameHeight},
             fields[2][0] - '0'});
    }
    return points;
}

void addMarker(engine::Node* layer, const std::string& file, engine::Vec2 at, float scale) {
    engine::Sprite* marker = engine::Sprite::create(file);
    // A marker whose picture cannot be loaded is left out; the point itself stays on the road.
    if (!marker) return;
    marker->setPosition(at);
    marker->setScale(scale);
    layer->addChild(marker, kMarkerZOrder);
}

void drawMarker(engine::Node* layer, const MapPoint& point, int chapter) {
    switch (point.type) {
        case NormalLevel:
            addMarker(layer, "logic/basic.png", point.at, 0.3f);
            break;
        case CoinLevel:
            addMarker(layer, "logic/special.png", point.at, 0.3f);
            // The treasure lies to the left of the coin marker, at a distance that is a multiple
            // of 10 and is drawn anew each time the map is built.
            addMarker(layer, "logic/treasure.png",
                      point.at - engine::Vec2(10.0f * static_cast<float>(getRandomInt(3, 8)), 0),
                      0.5f);
            break;
        case BossLevel:
            // `getBossImg` gives 0 for a chapter outside its table, so the name asked for is then
            // "boss/0.png"; if that does not load, `addMarker` draws nothing.
            addMarker(layer, "boss/" + std::to_string(StageConfig::getBossImg(chapter)) + ".png",
                      point.at, 0.2f);
            break;
        default:
            break;
    }
}
}  // namespace

engine::Scene* SmallLevel::scene() {
    SmallLevel* layer = create();
    layer->initLevel();
    return sceneWithLayer(layer);
}

SmallLevel* SmallLevel::create() {
    auto* layer = new SmallLevel();
    layer->init();
    layer->autorelease();
    return layer;
}

void SmallLevel::initLevel() {
    // Normal mode is the starting value; `runLevel` changes it once it knows the type of the point
    // the walk ends at.
    StageConfig::getInstance()->gameMode = ModeNormal;
    chapter = UserData::getInstance()->getBigLevel();
    // On a repeated call the old map leaves the screen before the new layer takes its place in
    // `bgLayer`; afterwards there would be no pointer left to remove it by.
    if (bgLayer) bgLayer->removeFromParent();
    bgLayer = engine::Layer::create();
    const engine::Size v = engine::Director::getInstance().getVisibleSize();
    engine::Sprite* map =
        engine::Sprite::create("level/map/" + std::to_string(chapter) + "_iPad_alpha.jpg");
    if (map) {
        map->setScaleY(0.8f);
        map->setPosition(v.width / 2, v.height / 2);
        bgLayer->addChild(map);
    }
    runLevel();
}

void SmallLevel::onEnter() {
    ExitCCLayer::onEnter();
    // Not before: the chapter selection empties the texture cache as it leaves, and with it
    // the record of a picture that could not be loaded, which would be tried a second time.
    GamePictures::getInstance()->preload();
}

void SmallLevel::runLevel() {
    const int role = UserData::getInstance()->getCurrentRole();
    engine::Sprite* character = engine::Sprite::create("boss/" + std::to_string(role) + ".png");
    // Without its picture the character still walks, so the game still follows.
    if (!character) character = engine::Sprite::create();
    // The loop below only appends, so entries of an earlier run would shift every level number.
    levelList.clear();

    LevelData* levels = LevelData::getInstance();
    levels->loadFile(kLevelFile);
    const LevelMapData* map = levels->getLevelData(chapter);
    std::string brokenLine;
    const std::vector<MapPoint> points = readPoints(map, &brokenLine);
    // A chapter without its map, or with a point that is not one, leaves no road to walk.
    if (!map) {
        BrokenContent::stop(kLevelFile, "no map for chapter " + std::to_string(chapter));
    } else if (!brokenLine.empty()) {
        BrokenContent::stop(kLevelFile, "chapter " + std::to_string(chapter) +
                                            ": not an \"x y type\" point: \"" + brokenLine + "\"");
    }
    // Entry 0 is the road's start even when the first point is itself a level. Types 0 0 1 0 3
    // give the list 0, 2, 4: level 1 at point 2, level 2 at point 4. Types 1 0 1 give 0, 0, 2, so
    // level 1 starts and ends at point 0.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].type != PathPoint) levelList.push_back(static_cast<int>(i));
        if (i == 0) levelList.push_back(0);
        drawMarker(bgLayer, points[i], chapter);
    }
    if (levelList.empty()) {
        engine::Log::write("SmallLevel: chapter %d has no map", chapter);
        return;
    }
    // Entry 0 is not a level, so the highest level number is one less than the size.
    const int lastLevel = static_cast<int>(levelList.size()) - 1;
    // With only the start in the list there is nowhere to walk. The map is still shown, but no
    // walk runs, so nothing calls `callbackToGame`. This also keeps the range valid for the clamp
    // in `chooseWalk`.
    if (lastLevel < 1) {
        engine::Log::write("SmallLevel: chapter %d marks no level", chapter);
        addChild(bgLayer);
        return;
    }

    const Walk walk = chooseWalk(lastLevel);
    std::vector<engine::Vec2> road;
    // Both ends are included, so a walk that stands still still yields one point and
    // `road.front()` is valid.
    for (int i = walk.from; i <= walk.to; ++i) {
        road.push_back(points[static_cast<std::size_t>(i)].at);
    }
    // The destination decides the game, not the point the character leaves.
    const int lastType = points[static_cast<std::size_t>(walk.to)].type;
    StageConfig* stage = StageConfig::getInstance();
    stage->gameMode = lastType == CoinLevel ? ModeCoinBonus : ModeNormal;
    stage->setIsBoss(lastType == BossLevel);

    character->setPosition(road.front());
    // The sequence calls back only after the walk has run its full time, which is what holds back
    // the scene change.
    character->runAction(engine::Sequence::create(
        engine::CatmullRomTo::create(kWalkSeconds, road),
        engine::CallFunc::create([this](engine::Node* node) { callbackToGame(node); })));
    character->setScale(0.2f);
    bgLayer->addChild(character, kCharacterZOrder);
    addChild(bgLayer);
}

// Needs `lastLevel` to be at least 1, as std::clamp has no defined result when its lower bound
// exceeds the upper. With 5 levels, a wanted 3 walks from entry 2 to 3, a wanted 0 is played as
// level 1 from entry 0 to 1, and a wanted 7 becomes level 5 with both ends at entry 5.
SmallLevel::Walk SmallLevel::chooseWalk(int lastLevel) {
    UserData* user = UserData::getInstance();
    const int wanted = user->getSmallLevel();
    const int level = std::clamp(wanted, 1, lastLevel);
    if (level != wanted) {
        engine::Log::write("SmallLevel: chapter %d has no level %d; level %d is played", chapter,
                           wanted, level);
        user->setSmallLevel(level);
        SqlTool::getInstance()->saveLevelInfo(chapter, level);
    }
    const auto at = [this](int entry) { return levelList[static_cast<std::size_t>(entry)]; };
    // Past the last level the character stands at it rather than walk there again.
    return {wanted > lastLevel ? at(level) : at(level - 1), at(level)};
}

void SmallLevel::callbackToGame(engine::Node* /*node*/) {
    // No offer is made to a player who already has three or more tasks. A TaskInfo that could not
    // be created takes the same path, so the game starts either way.
    TaskInfo* offer =
        TaskManager::getInstance()->getProTask().size() > 2 ? nullptr : TaskInfo::create();
    if (!offer) {
        changeScene();
        return;
    }
    // With an offer on screen, the game start waits for its OK.
    offer->setOkCallback([this] { changeScene(); });
    bgLayer->addChild(offer, kTaskZOrder);
}

void SmallLevel::changeScene() {
    engine::Director::getInstance().replaceScene(SceneReady::scene());
}
