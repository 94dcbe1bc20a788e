#pragma once

#include <cstdint>

// The kind of game being set up or played.
enum GameMode : int32_t {
    // A campaign level.
    ModeNormal = 1,
    // Two players on one device.
    ModeVersus = 2,
    // Single play whose score goes to the host's leaderboard.
    ModeRanked = 3,
    // A coin level: a field of special pictures only.
    ModeCoinBonus = 4,
    // Targets keep coming; the best score is recorded.
    ModeEndless = 5,
};

// What the game about to be played is: its mode and boss flag, set by the screen that starts
// it, and the tables of how many targets a level asks for and how many pictures each needs.
class StageConfig {
public:
    // The process-wide configuration, created with ModeNormal and boss off.
    static StageConfig* getInstance();

    // The mode of the game being set up or played; read and written directly.
    GameMode gameMode = ModeNormal;

    // Marks the level as a boss level.
    void setIsBoss(bool on) { isBoss = on; }
    // Whether the level is a boss level.
    [[nodiscard]] bool getIsBoss() const { return isBoss; }

    // Number of targets a level asks for: 9 in versus, else the stage table's cell.
    [[nodiscard]] int computeLevelStage(int chapter, int level) const;
    // How many pictures one target asks for, never more than `available` (the pictures of that
    // kind on the field): 1 in versus; from `progress` in the ranked and endless modes; else
    // from the tables for the player's current chapter and level.
    [[nodiscard]] int getStageObjNum(int available, int progress) const;
    // Lowest and highest number of pictures per target of a campaign level, from the tables.
    struct ObjNumRange {
        int lowest;
        int highest;
    };
    [[nodiscard]] static ObjNumRange objNumRangeOf(int chapter, int level);
    // The boss picture number of a chapter (1 to 8); 0, logged, for any other chapter.
    [[nodiscard]] static int getBossImg(int chapter);

private:
    StageConfig() = default;
    bool isBoss = false;
};
