/*
 * Checks which calls the audio engine passes on to its backend and which it stops itself. A
 * recording backend takes the place of real sound, so a test compares the list of recorded calls
 * with the one it expects. The engine is a single shared object, so the fixture installs a new
 * backend before each test and takes it away afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/RecordingAudioBackend.h"
#include "tests/engine/AudioMusicContract.h"
#include "tests/engine/ScopedSearchPaths.h"

namespace engine {
namespace {

using Operation = AudioCall::Operation;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Kept for reading the calls after the engine has taken ownership; it is valid only while
        // this backend stays installed.
        recorder = backend.get();
        audio.setBackend(std::move(backend));
        Log::clear();
    }
    void TearDown() override { audio.setBackend(nullptr); }

    // As a member it is set up before SetUp() and undone after TearDown(), so the test sounds can
    // be found for the whole test.
    engine::testing::ScopedSearchPaths paths{{engine::testing::kServicesData}};
    AudioEngine& audio = AudioEngine::getInstance();
    RecordingAudioBackend* recorder = nullptr;
};

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndStops) {
    engine::testing::expectMusicControlsWork(audio, "tone.mp3");
    const std::vector<AudioCall> expected = {
        {Operation::PlayMusic, "tone.mp3", true},
        {Operation::PauseMusic},
        {Operation::ResumeMusic},
        {Operation::StopMusic},
        {Operation::ResumeMusic},
    };
    EXPECT_EQ(recorder->calls(), expected);
}

TEST_F(AudioEngineTest, EffectsGetDistinctIdsAndAreControlledTogether) {
    audio.preloadEffect("beep.wav");
    unsigned first = audio.playEffect("beep.wav");
    unsigned second = audio.playEffect("beep.wav", true);
    // 0 is kept for an effect that did not start, so a real id must differ from it.
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopEffect(first);
    // Id 0 names no effect: the expected list holds a single StopEffect, the one for `first`.
    audio.stopEffect(0);
    audio.stopAllEffects();
    audio.unloadEffect("beep.wav");
    const std::vector<AudioCall> expected = {
        {Operation::PreloadEffect, "beep.wav"},
        {Operation::PlayEffect, "beep.wav", false, first},
        {Operation::PlayEffect, "beep.wav", true, second},
        {Operation::PauseAllEffects},
        {Operation::ResumeAllEffects},
        {Operation::StopEffect, "", false, first},
        {Operation::StopAllEffects},
        {Operation::UnloadEffect, "beep.wav"},
    };
    EXPECT_EQ(recorder->calls(), expected);
}

TEST_F(AudioEngineTest, MissingSoundsAreLoggedAndSkipped) {
    audio.playBackgroundMusic("tone.mp3", true);
    // The successful play is dropped from the record, so the list stays empty only if none of the
    // missing files reaches the backend.
    recorder->clearCalls();
    audio.playBackgroundMusic("sound/bgm/none.mp3", true);
    audio.preloadBackgroundMusic("sound/bgm/none.mp3");
    EXPECT_EQ(audio.playEffect("sound/effect/none.wav"), 0u);
    audio.preloadEffect("sound/effect/none.wav");
    EXPECT_TRUE(recorder->calls().empty());
    // A missing file is turned down before the current music is touched, so the old track plays
    // on.
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(Log::contains("cannot play music \"sound/bgm/none.mp3\": file not found"));
    EXPECT_TRUE(Log::contains("cannot play effect \"sound/effect/none.wav\": file not found"));
}

TEST_F(AudioEngineTest, EndShutsDownAndLaterCallsDoNothing) {
    audio.playBackgroundMusic("tone.mp3", false);
    audio.end();
    // The second end() has no effect, which is why ShutDown is expected once.
    audio.end();
    EXPECT_TRUE(audio.isEnded());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.playEffect("beep.wav"), 0u);
    audio.playBackgroundMusic("tone.mp3", true);
    audio.resumeAllEffects();
    const std::vector<AudioCall> expected = {{Operation::PlayMusic, "tone.mp3", false},
                                             {Operation::ShutDown}};
    EXPECT_EQ(recorder->calls(), expected);

    // A new backend brings the engine back to life. `recorder` still points to the old one, so it
    // must not be read from here on.
    audio.setBackend(std::make_unique<RecordingAudioBackend>());
    EXPECT_FALSE(audio.isEnded());
    EXPECT_NE(audio.playEffect("beep.wav"), 0u);
}

}  // namespace
}  // namespace engine
