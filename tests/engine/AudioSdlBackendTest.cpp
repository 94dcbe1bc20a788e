/*
 * Runs the audio engine against the real mixer backend and checks what can be heard of music and
 * effects through its playing state, effect ids and log lines. SetUp opens a backend and hands it
 * to the shared engine, each test then speaks only to the engine, and TearDown takes the backend
 * away again. Music tests depend on real time passing, so they sleep or poll.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SdlAudioBackend.h"
#include "tests/engine/AudioMusicContract.h"
#include "tests/engine/ScopedSearchPaths.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// The real SDL_mixer backend on SDL's silent dummy device, which still plays in real time.
class AudioSdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when it opens audio, so it must be set before the backend is
        // opened.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::unique_ptr<AudioBackend> backend = openSdlAudioBackend();
        ASSERT_NE(backend, nullptr);
        audio.setBackend(std::move(backend));
        // Cleared after the opening, so that a test finds only log lines of its own.
        Log::clear();
    }
    void TearDown() override { audio.setBackend(nullptr); }

    engine::testing::ScopedSearchPaths paths{{engine::testing::kServicesData}};
    AudioEngine& audio = AudioEngine::getInstance();
};

TEST_F(AudioSdlBackendTest, MusicPlaysPausesResumesAndStops) {
    engine::testing::expectMusicControlsWork(audio, "tone.mp3");
}

TEST_F(AudioSdlBackendTest, LoopedMusicOutlastsItsTrack) {
    audio.playBackgroundMusic("tone.mp3", true);
    // The wait must be longer than the track, or music played once would pass as well.
    std::this_thread::sleep_for(1200ms);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioSdlBackendTest, MusicPlayedOnceFinishes) {
    audio.playBackgroundMusic("beep.wav", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // Polled with a limit, so that music that never ends fails the test instead of hanging it.
    while (audio.isBackgroundMusicPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioSdlBackendTest, CorruptSoundsAreLoggedAndSkipped) {
    audio.playBackgroundMusic("tone.mp3", true);
    // A track that cannot be decoded must leave the one already playing untouched.
    audio.playBackgroundMusic("corrupt.mp3", true);
    EXPECT_TRUE(Log::contains("cannot play music \"corrupt.mp3\""));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.playEffect("corrupt.wav"), 0u);
    EXPECT_TRUE(Log::contains("cannot decode \"corrupt.wav\""));
    EXPECT_EQ(audio.playEffect("empty.wav"), 0u);
    EXPECT_NE(audio.playEffect("beep.wav"), 0u);
}

TEST_F(AudioSdlBackendTest, EffectsBeyondTheChannelsAreRefusedNotFatal) {
    int started = 0;
    // Looped effects never free their channel: of 40 attempts the first 32 start and the other 8
    // get id 0.
    for (int i = 0; i < 40; ++i) {
        if (audio.playEffect("beep.wav", true) != 0) ++started;
    }
    EXPECT_EQ(started, 32);
    EXPECT_TRUE(Log::contains("no channel for \"beep.wav\""));
    audio.stopAllEffects();
    EXPECT_NE(audio.playEffect("beep.wav"), 0u);
}

}  // namespace
}  // namespace engine
