// The desktop program in a window, with sound: SDL_mixer is opened while the logo shows, not
// loaded with the program, and a machine that cannot load it gets a silent game.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../engine/TemporaryFolder.h"
#include "ProgramRun.h"

namespace {

// The loader's log (LD_DEBUG=files) of the library opened by the program rather than loaded
// with it.
constexpr const char* kMixerOpened = "file=libSDL2_mixer-2.0.so.0 [0];  dynamically loaded by";

class ProgramSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!virtualDisplays()) GTEST_SKIP() << "no xvfb-run";
    }

    // Plays the start (the logo, the fade, the start screen and its music) in a window on SDL's
    // silent device, which still plays in time, with `environment` added; what it logged.
    ProgramRun playStart(const std::string& environment) const {
        return runOnVirtualDisplay(
            "env SDL_AUDIODRIVER=dummy " + environment + " '" + LUMIVANE_PROGRAM +
            "' --seed 1 --resources '" + LUMIVANE_SOURCE_DIR "/Resources' --writable '" +
            save_.path() + "' --script '" LUMIVANE_TEST_DATA "/desktop/start.txt' 2>&1 >/dev/null");
    }

    // Every line of `log` that holds `text`.
    static std::string linesWith(const std::string& log, const std::string& text) {
        std::istringstream lines(log);
        std::string found;
        for (std::string line; std::getline(lines, line);) {
            if (line.find(text) != std::string::npos) found += line + "\n";
        }
        return found;
    }

    engine::testing::TemporaryFolder save_;
};

TEST_F(ProgramSoundTest, TheMixerIsOpenedOnceTheProgramRunsAndPlaysTheStartScreensMusic) {
    const ProgramRun run = playStart("LD_DEBUG=files");
    ASSERT_EQ(run.status, 0) << linesWith(run.log, "SDL2_mixer");
    EXPECT_NE(linesWith(run.log, kMixerOpened), "") << linesWith(run.log, "SDL2_mixer");
    EXPECT_EQ(linesWith(run.log, "AudioEngine:"), "");
}

TEST_F(ProgramSoundTest, AMixerThatCannotBeLoadedGivesASilentGameAndOneLogLine) {
    const engine::testing::TemporaryFolder libraries;
    libraries.write("libSDL2_mixer-2.0.so.0", "");
    const ProgramRun run = playStart("LD_LIBRARY_PATH='" + libraries.path() + "'");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(linesWith(run.log, "AudioEngine:"),
              "AudioEngine: no audio library: " + libraries.path() +
                  "libSDL2_mixer-2.0.so.0: file too short\n");
}

}  // namespace
