// The soak run: 300 games of mixed modes in one process. Too long for every build, so it is
// disabled; bench/soak.sh runs it (see README) and prints the memory curve and the verdict.
#include <malloc.h>

#include <cstdio>
#include <vector>

#include "FrameTimeLog.h"
#include "JourneyFixture.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "level/BigLevelLayer.h"
#include "menus/QXLGameStartScene.h"

namespace {

// Resident memory of this process in bytes.
long residentBytes() {
    return host::FrameTimeLog::residentKilobytes() * 1024;
}

// One line of the memory curve: the resident memory beside what the caches and the heap hold,
// so that a rise can be told apart from pictures kept, blocks in use and freed blocks kept.
void printFigures(int games, long resident) {
    const engine::TextureCache& cache = engine::TextureCache::getInstance();
    const struct mallinfo2 heap = ::mallinfo2();
    std::printf(
        "soak: after game %d resident %ld KiB | textures cached %zu (%zu KiB), alive %zu "
        "(%zu KiB) | heap in use %zu KiB, free %zu KiB, mapped %zu KiB | chapter %d\n",
        games, resident / 1024, cache.textureCount(), cache.textureBytes() / 1024,
        engine::Texture::liveCount(), engine::Texture::liveBytes() / 1024, heap.uordblks / 1024,
        heap.fordblks / 1024, heap.hblkhd / 1024, UserData::getInstance()->getBigLevel());
    std::fflush(stdout);
}

class Soak : public PlayerBot {
protected:
    // One game of the mode whose turn it is: levels from the map mostly, endless games through
    // the menus, ranked games, and now and then a versus match played with taps on both halves.
    void playGame(int index) {
        if (index % 25 == 24) {
            ASSERT_NE(playVersus(), nullptr) << "game " << index;
            return;
        }
        GameFinish* finish = nullptr;
        switch (index % 4) {
            case 2:
                finish = playEndlessFromMenus();
                break;
            case 3:
                finish = playMode(ModeRanked, 10);
                break;
            default:
                finish = playFromReady(walkToCurrentLevel());
                break;
        }
        ASSERT_NE(finish, nullptr) << "game " << index;
    }
    // An endless game reached as a player reaches it: the start screen's single-game button,
    // then the chapter selection's endless card. Both screens empty the texture cache on leaving
    // while the game's picture frames still hold the atlases.
    GameFinish* playEndlessFromMenus() {
        h.run(QXLGameStartScene::scene());
        auto* start = h.find<QXLGameStartScene>();
        if (!start) return nullptr;
        start->clickStart(nullptr);
        h.seconds(2);
        auto* chapters = h.find<BigLevelLayer>();
        if (!chapters) return nullptr;
        chapters->clickNoLimitMode(nullptr);
        h.frames(2);
        return playFromReady(h.find<SceneReady>(), 10);
    }
};

TEST_F(Soak, DISABLED_ThreeHundredMixedGamesKeepMemoryLevel) {
    loadSave();
    // Saved, since the start screen loads the save again.
    UserData::getInstance()->setTuturialStep(3);
    SqlTool::getInstance()->updateTuturialStep(3);
    constexpr int kGames = 300;
    std::vector<long> resident;
    for (int index = 0; index < kGames; ++index) {
        playGame(index);
        if (HasFatalFailure()) return;
        resident.push_back(residentBytes());
        if ((index + 1) % 10 == 0) printFigures(index + 1, resident.back());
    }
    const double tenth = static_cast<double>(resident[9]);
    const double change = (static_cast<double>(resident.back()) / tenth - 1) * 100;
    std::printf("soak: resident after game %d is %+.1f%% against game 10 (limit +10%%)\n", kGames,
                change);
    EXPECT_LE(static_cast<double>(resident.back()), tenth * 1.1)
        << "resident after game 10: " << resident[9] << ", after the last: " << resident.back();
}

}  // namespace
