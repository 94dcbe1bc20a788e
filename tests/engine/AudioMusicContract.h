#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/services/AudioEngine.h"

namespace engine::testing {

// What every backend shows of background music: playing after play and resume, silent after
// pause and stop, and a resume after stop does not bring it back.
inline void expectMusicControlsWork(AudioEngine& audio, const std::string& name) {
    audio.playBackgroundMusic(name, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

}  // namespace engine::testing
