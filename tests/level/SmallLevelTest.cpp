/*
 * Checks the level map: which road points count as levels, how the character walks between them,
 * and what follows the walk. A test puts chapter and level into UserData through open(), which
 * runs the scene, and then either records the walk frame by frame or inspects the sprites shown.
 * Sprites are told apart by z-order, 2 for markers and 3 for the character, and by picture name.
 * The last tests ask for levels and chapters that the fixture file does not have, and check the
 * log, the save and whether the game goes on.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BrokenContent.h"
#include "Harness.h"
#include "Scene/SceneReady.h"
#include "Scene/TaskInfo.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "level/SmallLevel.h"
#include "level/StageConfig.h"
#include "player/TaskManager.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {

// A point of the fixture's 1024 x 768 map frame on the 800 x 480 screen.
engine::Vec2 onScreen(float x, float y) {
    // Each axis scales by its own factor, 0.78125 across and 0.625 down, so (100, 100) becomes
    // (78.125, 62.5).
    return {x * 800 / 1024, y * 480 / 768};
}

// The fixture's chapter 1: levels at points 3 (normal), 7 (coin) and 12 (boss).
const std::vector<engine::Vec2> kChapter1 = {
    onScreen(0, 0),     onScreen(100, 100), onScreen(200, 100), onScreen(300, 200),
    onScreen(400, 200), onScreen(500, 300), onScreen(600, 300), onScreen(700, 400),
    onScreen(750, 450), onScreen(800, 500), onScreen(850, 550), onScreen(900, 600),
    onScreen(1000, 700)};

// The level map over the fixture level file, the real pictures and a fresh save.
class SmallLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture folder is listed ahead of the real resources, which supply the pictures.
        engine::FileUtils::getInstance().setSearchPaths(
            {LUMIVANE_TEST_DATA "/level", harness::resourcesFolder()});
        SqlTool::getInstance()->init();
    }

    // Shows the map of `chapter` for `level`; the walk starts.
    SmallLevel* open(int chapter, int level) {
        // SmallLevel::scene() takes no arguments, so chapter and level have to be in UserData
        // before it is called.
        UserData::getInstance()->setBigLevel(chapter);
        UserData::getInstance()->setSmallLevel(level);
        harness_.run(SmallLevel::scene());
        return harness_.find<SmallLevel>();
    }

    // The picture named `file` (a resource name).
    static bool shows(const engine::Sprite* sprite, const std::string& file) {
        // The slash makes the match start at a folder boundary: ".../logic/basic.png" matches
        // "logic/basic.png", but ".../mylogic/basic.png" does not.
        return sprite->getTexture() && sprite->getTexture()->name().ends_with("/" + file);
    }

    // The character: the one picture in front of the markers.
    [[nodiscard]] engine::Sprite* character() const {
        for (engine::Sprite* sprite : harness_.findAll<engine::Sprite>()) {
            if (sprite->getLocalZOrder() == 3) return sprite;
        }
        return nullptr;
    }

    // Where the character stands on every frame until the walk is over.
    std::vector<engine::Vec2> walk() {
        std::vector<engine::Vec2> path;
        // The reference keeps the sprite alive after its scene has been replaced, so its last
        // position can still be read below the loop.
        const engine::RefPtr<engine::Sprite> walker = character();
        if (!walker) return path;
        // Until the game start has replaced the map, and where the walk ended.
        while (character() && path.size() < 400) {
            path.push_back(walker->getPosition());
            harness_.frames(1);
        }
        // The loop records before it advances, so the move made in its last frame is added here.
        path.push_back(walker->getPosition());
        return path;
    }

    harness::Harness harness_;
};

float nearest(const std::vector<engine::Vec2>& path, engine::Vec2 point) {
    // An empty path leaves this huge start value, which counts as far from every point.
    float best = 1e9f;
    for (engine::Vec2 at : path) best = std::min(best, (at - point).length());
    return best;
}

TEST_F(SmallLevelTest, LevelListHoldsTheRoadStartAndEveryMarkedPoint) {
    // Entry 0 is where the road begins, so level n runs from entry n - 1 to entry n: level 2 goes
    // from point 3 to point 7.
    EXPECT_EQ(open(1, 1)->getLevelList(), (std::vector<int>{0, 3, 7, 12}));
    EXPECT_EQ(open(2, 1)->getLevelList(), (std::vector<int>{0, 0, 2}))
        << "a first point that is a level is listed twice";
}

TEST_F(SmallLevelTest, EachLevelWalksFromThePreviousLevelsPointToItsOwn) {
    struct Case {
        int level;
        std::size_t from;
        std::size_t to;
        GameMode mode;
        bool boss;
    };
    const Case cases[] = {
        {1, 0, 3, ModeNormal, false},
        {2, 3, 7, ModeCoinBonus, false},
        {3, 7, 12, ModeNormal, true},
    };
    // Each case opens a new map in the same harness, so the stage settings checked are those
    // written by the latest open().
    for (const Case& c : cases) {
        open(1, c.level);
        EXPECT_EQ(StageConfig::getInstance()->gameMode, c.mode) << "level " << c.level;
        EXPECT_EQ(StageConfig::getInstance()->getIsBoss(), c.boss) << "level " << c.level;
        const std::vector<engine::Vec2> path = walk();
        ASSERT_FALSE(path.empty());
        EXPECT_LT((path.front() - kChapter1[c.from]).length(), 0.01f) << "level " << c.level;
        EXPECT_LT((path.back() - kChapter1[c.to]).length(), 0.01f) << "level " << c.level;
        for (std::size_t i = 0; i < kChapter1.size(); ++i) {
            // Both ends belong to the road. For level 2, points 3 to 7 must be passed, while
            // points 0 to 2 and 8 to 12 must stay out of reach.
            const bool onRoad = i >= c.from && i <= c.to;
            // Positions are sampled once a frame, so a point on the road may fall between two
            // samples; within 2 units counts as passed.
            EXPECT_EQ(nearest(path, kChapter1[i]) < 2, onRoad)
                << "level " << c.level << ", point " << i;
        }
    }
}

TEST_F(SmallLevelTest, FirstLevelOnTheRoadsFirstPointStandsStill) {
    open(2, 1);
    EXPECT_EQ(StageConfig::getInstance()->gameMode, ModeNormal);
    // The level list starts 0, 0, so level 1 begins and ends on the same point and the character
    // keeps one position throughout.
    for (engine::Vec2 at : walk()) EXPECT_EQ(at, onScreen(100, 100));
    open(2, 2);
    EXPECT_EQ(StageConfig::getInstance()->gameMode, ModeCoinBonus);
}

TEST_F(SmallLevelTest, WalkTakesThreeSecondsThenTheTaskOfferAndTheGameStartFollow) {
    TaskManager::getInstance()->initTaskInfo();
    open(1, 2);
    int frames = 0;
    // The limit of 400 frames ends the test with a failed count if the offer never appears.
    while (!harness_.find<TaskInfo>() && frames < 400) {
        harness_.frames(1);
        ++frames;
    }
    // The offer comes 3 s (180 frames of 1/60 s) after the map's first frame.
    EXPECT_EQ(frames, 180);
    harness_.seconds(0.5);
    TaskInfo* offer = harness_.find<TaskInfo>();
    ASSERT_NE(offer->getTask(), nullptr);
    // Accepting the offer is what moves the task into the list of tasks in progress and lets the
    // game start follow.
    offer->OKBtnClick(nullptr);
    EXPECT_EQ(TaskManager::getInstance()->getProTask().size(), 1u);
    EXPECT_EQ(harness_.find<SceneReady>(), nullptr) << "the card leaves first";
    harness_.seconds(0.5);
    EXPECT_NE(harness_.find<SceneReady>(), nullptr);
    EXPECT_EQ(StageConfig::getInstance()->gameMode, ModeCoinBonus) << "kept for the game";
}

TEST_F(SmallLevelTest, MarkersFollowThePointTypes) {
    open(1, 1);
    // A multiset also catches a marker drawn twice, which a plain set would hide.
    std::multiset<std::string> markers;
    engine::Vec2 coin;
    engine::Vec2 chest;
    for (engine::Sprite* sprite : harness_.findAll<engine::Sprite>()) {
        if (sprite->getLocalZOrder() != 2) continue;
        for (const char* file :
             {"logic/basic.png", "logic/special.png", "logic/treasure.png", "boss/8.png"}) {
            if (shows(sprite, file)) markers.insert(file);
        }
        if (shows(sprite, "logic/special.png")) coin = sprite->getPosition();
        if (shows(sprite, "logic/treasure.png")) chest = sprite->getPosition();
    }
    EXPECT_EQ(markers, (std::multiset<std::string>{"logic/basic.png", "logic/special.png",
                                                   "logic/treasure.png", "boss/8.png"}));
    EXPECT_EQ(coin, kChapter1[7]);
    // Only the height is compared here, because the chest's horizontal distance from the coin
    // level is drawn at random.
    EXPECT_EQ(chest.y, coin.y);
}

TEST_F(SmallLevelTest, TreasureChestLiesThirtyToEightyUnitsLeftAnewEachTime) {
    std::set<float> distances;
    for (int shown = 0; shown < 40; ++shown) {
        open(1, 1);
        for (engine::Sprite* sprite : harness_.findAll<engine::Sprite>()) {
            if (shows(sprite, "logic/treasure.png")) {
                // The coin point is at x = 546.875, so a chest at x = 506.875 gives a distance of
                // 40.
                distances.insert(kChapter1[7].x - sprite->getPositionX());
            }
        }
    }
    ASSERT_FALSE(distances.empty());
    EXPECT_GE(*distances.begin(), 30 - 0.01f);
    EXPECT_LE(*distances.rbegin(), 80 + 0.01f);
    // Asking for just 4 different values in 40 openings leaves room for repeated draws while still
    // catching a fixed distance.
    EXPECT_GE(distances.size(), 4u) << "a new distance is drawn every time";
}

TEST_F(SmallLevelTest, LevelPastTheLastStandsAtTheBossAndPlaysItAgain) {
    open(1, 9);
    EXPECT_TRUE(engine::Log::contains("SmallLevel: chapter 1 has no level 9"));
    EXPECT_TRUE(StageConfig::getInstance()->getIsBoss());
    for (engine::Vec2 at : walk()) EXPECT_EQ(at, kChapter1[12]);
    // The 0 replaces the level in memory, so the 3 read after the reload proves that the corrected
    // level was written to the save.
    UserData::getInstance()->setSmallLevel(0);
    SqlTool::getInstance()->getLoginData();
    EXPECT_EQ(UserData::getInstance()->getSmallLevel(), 3) << "the boss level, saved";
}

TEST_F(SmallLevelTest, LevelBelowOneWalksToLevelOneSaved) {
    open(1, 0);
    EXPECT_TRUE(engine::Log::contains("SmallLevel: chapter 1 has no level 0"));
    const std::vector<engine::Vec2> path = walk();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), kChapter1[0]);
    // As -1 is neither the level asked for nor the one expected, a 1 here can only come from the
    // save.
    UserData::getInstance()->setSmallLevel(-1);
    SqlTool::getInstance()->getLoginData();
    EXPECT_EQ(UserData::getInstance()->getSmallLevel(), 1);
}

TEST_F(SmallLevelTest, ChapterWithoutLevelsShowsItsMapWithoutAWalk) {
    SmallLevel* map = open(3, 1);
    EXPECT_TRUE(engine::Log::contains("SmallLevel: chapter 3 marks no level"));
    EXPECT_EQ(map->getChildrenCount(), 1u) << "the map picture's layer";
    EXPECT_EQ(character(), nullptr);
    // Four seconds is longer than the three-second walk, so a game start set off by mistake would
    // have shown by now.
    harness_.seconds(4);
    EXPECT_EQ(harness_.find<SceneReady>(), nullptr);
}

TEST_F(SmallLevelTest, ChapterWithoutAMapStopsTheGameWithAReport) {
    open(5, 1);
    EXPECT_TRUE(engine::Log::contains("SmallLevel: chapter 5 has no map"));
    // A map with no road would leave the player with no way on.
    EXPECT_EQ(BrokenContent::report(), "data/level.txt: no map for chapter 5");
    EXPECT_TRUE(engine::Director::getInstance().isEnded());
    harness_.seconds(4);
    EXPECT_EQ(harness_.find<SceneReady>(), nullptr);
}

}  // namespace
