/*
 * Answers how many targets a game asks for and how many pictures each needs, depending on the
 * `gameMode` that other screens write into the one shared instance. Campaign figures come from two
 * tables of the same shape, read through `rowOf` and `columnOf`, which clamp the chapter and level
 * into the table. Ranked and endless games compute their range from progress instead. Boss
 * pictures have a shorter table and a different rule: an unknown chapter gives 0 rather than the
 * nearest entry.
 */
#include "level/StageConfig.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "player/SharedFunctions.h"
#include "player/UserData.h"

namespace {

constexpr int kChapters = 10;
constexpr int kGroups = 10;

// Targets per level, by chapter (rows) and level group (columns).
constexpr int kStageTable[kChapters][kGroups] = {
    {2, 2, 3, 3, 3, 4, 4, 4, 5, 5},          {2, 3, 4, 4, 4, 5, 5, 5, 6, 6},
    {3, 4, 5, 5, 5, 6, 6, 6, 7, 7},          {4, 5, 6, 6, 7, 7, 8, 8, 9, 9},
    {5, 6, 7, 7, 8, 8, 9, 10, 10, 11},       {7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
    {8, 9, 10, 11, 12, 13, 14, 15, 16, 18},  {8, 10, 10, 12, 13, 14, 15, 16, 17, 19},
    {8, 10, 11, 12, 13, 15, 16, 17, 18, 19}, {8, 10, 11, 12, 13, 15, 16, 17, 18, 19},
};

// Pictures per target as lowest and highest, same indexing.
constexpr StageConfig::ObjNumRange kObjNumTable[kChapters][kGroups] = {
    {{1, 2}, {1, 3}, {1, 3}, {2, 3}, {1, 4}, {2, 4}, {3, 4}, {2, 3}, {2, 4}, {3, 5}},
    {{2, 3}, {2, 3}, {2, 4}, {2, 5}, {2, 3}, {2, 4}, {2, 5}, {3, 5}, {2, 4}, {2, 5}},
    {{3, 5}, {2, 5}, {3, 5}, {2, 5}, {3, 4}, {3, 5}, {2, 4}, {3, 5}, {3, 5}, {2, 5}},
    {{3, 5}, {2, 4}, {2, 4}, {2, 5}, {3, 5}, {2, 5}, {3, 5}, {3, 6}, {2, 6}, {3, 6}},
    {{3, 5}, {3, 5}, {2, 6}, {3, 5}, {3, 5}, {3, 6}, {3, 5}, {2, 6}, {3, 7}, {3, 7}},
    {{3, 6}, {4, 6}, {3, 7}, {4, 6}, {4, 6}, {4, 7}, {4, 6}, {3, 7}, {4, 8}, {4, 8}},
    {{4, 7}, {5, 7}, {4, 8}, {5, 7}, {5, 8}, {5, 7}, {5, 7}, {4, 8}, {5, 9}, {6, 9}},
    {{4, 7}, {5, 7}, {4, 8}, {5, 7}, {5, 8}, {5, 7}, {5, 7}, {4, 8}, {5, 9}, {6, 9}},
    {{4, 7}, {5, 7}, {4, 8}, {5, 7}, {5, 8}, {5, 7}, {5, 7}, {4, 8}, {5, 9}, {6, 9}},
    {{4, 7}, {5, 7}, {5, 8}, {5, 7}, {5, 8}, {5, 7}, {5, 7}, {5, 8}, {6, 9}, {7, 9}},
};

constexpr int kBossImages[] = {8, 7, 6, 9, 12, 13, 14, 15};

// Row of a chapter; chapters outside the tables use the nearest row so no read leaves them.
int rowOf(int chapter) {
    return std::clamp(chapter, 1, kChapters) - 1;
}

// Column of a level: three levels per group, the last group taking every later level.
int columnOf(int level) {
    // Integer division makes levels 1 and 2 column 0, levels 3 to 5 column 1, and level 27 onwards
    // column 9.
    return std::clamp(level / 3, 0, kGroups - 1);
}

}  // namespace

StageConfig* StageConfig::getInstance() {
    static StageConfig* instance = new StageConfig();
    return instance;
}

int StageConfig::computeLevelStage(int chapter, int level) const {
    if (gameMode == ModeVersus) return 9;
    // Chapter 6, level 10 reads row 5, column 3: 10 targets.
    return kStageTable[rowOf(chapter)][columnOf(level)];
}

int StageConfig::getStageObjNum(int available, int progress) const {
    // Gives 0 rather than 1 when no picture of the kind is on the field.
    if (gameMode == ModeVersus) return std::min(1, available);
    ObjNumRange range{};
    if (gameMode == ModeRanked || gameMode == ModeEndless) {
        if (progress > 52) {
            range = {9, 15};
        } else {
            // Both ends grow with progress, the highest faster: progress 1 gives 1 to 3, progress
            // 20 gives 5 to 7, progress 41 gives 9 to 13. From 42 the lowest is held at 9, where
            // the formula would go on to 10, and at 52 the highest reaches 15, the fixed range
            // used after that.
            range.highest = (progress + 3) / 4 + 2;
            range.lowest = progress > 41 ? 9 : (progress + 3) / 5 + 1;
        }
    } else {
        const UserData* player = UserData::getInstance();
        range = objNumRangeOf(player->getBigLevel(), player->getSmallLevel());
    }
    // The cap comes after the draw, so the result can be below `range.lowest`, down to 0 when
    // nothing is available.
    return std::min(getRandomInt(range.lowest, range.highest), available);
}

StageConfig::ObjNumRange StageConfig::objNumRangeOf(int chapter, int level) {
    return kObjNumTable[rowOf(chapter)][columnOf(level)];
}

int StageConfig::getBossImg(int chapter) {
    // The bound follows the table's length, so adding an entry also admits the next chapter.
    constexpr int bosses = static_cast<int>(std::size(kBossImages));
    if (chapter < 1 || chapter > bosses) {
        engine::Log::write("no boss picture for chapter %d", chapter);
        return 0;
    }
    return kBossImages[chapter - 1];
}
