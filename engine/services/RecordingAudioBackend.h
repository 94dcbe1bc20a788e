#pragma once

#include <string>
#include <vector>

#include "engine/services/AudioBackend.h"

namespace engine {

// One call that reached the recording backend.
struct AudioCall {
    // The operations recorded, named as the backend's methods.
    enum class Operation {
        PreloadMusic,
        PlayMusic,
        PauseMusic,
        ResumeMusic,
        StopMusic,
        PreloadEffect,
        UnloadEffect,
        PlayEffect,
        StopEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
        ShutDown,
    };

    // Which method was called.
    Operation operation;
    // The sound's name as the game gave it; empty for calls without a sound.
    std::string name{};
    // Whether the sound was asked to loop.
    bool loop = false;
    // The effect id for effect calls, 0 otherwise.
    unsigned id = 0;

    // Field-by-field comparison, for tests.
    bool operator==(const AudioCall&) const = default;
};

// The headless backend: plays nothing, keeps the music state and records every call so that
// tests can check what would have been heard.
class RecordingAudioBackend final : public AudioBackend {
public:
    bool preloadMusic(const SoundFile& sound) override;
    bool playMusic(const SoundFile& sound, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override { return musicStarted_ && !musicPaused_; }
    bool preloadEffect(const SoundFile& sound) override;
    void unloadEffect(const SoundFile& sound) override;
    bool playEffect(unsigned id, const SoundFile& sound, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void shutDown() override;

    // Every call so far, oldest first.
    [[nodiscard]] const std::vector<AudioCall>& calls() const { return calls_; }
    // Forgets the recorded calls; the music state stays.
    void clearCalls() { calls_.clear(); }

private:
    void record(AudioCall::Operation operation, std::string name = {}, bool loop = false,
                unsigned id = 0);

    std::vector<AudioCall> calls_;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
};

}  // namespace engine
