// The soak run: 300 games of mixed modes in one process. Too long for every build, so it is
// disabled; run it under the asan preset, whose leak check runs at exit (see README).
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "JourneyFixture.h"

namespace {

// Resident memory of this process in bytes, from /proc/self/statm.
long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

class Soak : public PlayerBot {
protected:
    // One game of the mode whose turn it is: levels from the map mostly, endless and ranked
    // games, and now and then a versus match played with taps on both halves.
    void playGame(int index) {
        if (index % 25 == 24) {
            ASSERT_NE(playVersus(), nullptr) << "game " << index;
            return;
        }
        GameFinish* finish = nullptr;
        switch (index % 4) {
            case 2:
                finish = playMode(ModeEndless, 10);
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
};

TEST_F(Soak, DISABLED_ThreeHundredMixedGamesKeepMemoryLevel) {
    loadSave();
    UserData::getInstance()->setTuturialStep(3);
    constexpr int kGames = 300;
    std::vector<long> resident;
    for (int index = 0; index < kGames; ++index) {
        playGame(index);
        if (HasFatalFailure()) return;
        resident.push_back(residentBytes());
        if ((index + 1) % 10 == 0 || index < 10) {
            std::printf("soak: after game %d resident %ld KiB\n", index + 1,
                        resident.back() / 1024);
        }
    }
    const double tenth = static_cast<double>(resident[9]);
    EXPECT_LE(static_cast<double>(resident.back()), tenth * 1.1)
        << "resident after game 10: " << resident[9] << ", after the last: " << resident.back();
}

}  // namespace
