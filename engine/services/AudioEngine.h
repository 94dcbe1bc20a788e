#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/services/AudioBackend.h"

namespace engine {

// Background music and sound effects. Sounds are named like every resource and found through
// FileUtils; a missing or unplayable sound writes a log line and is skipped. Main thread only.
// Headless, a RecordingAudioBackend stands in for the device; the desktop host installs SDL's.
class AudioEngine {
public:
    // The process-wide engine.
    static AudioEngine& getInstance();

    // Replaces the backend (the previous one is shut down) and starts accepting calls again.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // The backend in use.
    [[nodiscard]] AudioBackend& backend() { return *backend_; }

    // Loads background music ahead of its first play.
    void preloadBackgroundMusic(const std::string& name);
    // Starts background music from its beginning, replacing the music playing.
    void playBackgroundMusic(const std::string& name, bool loop);
    // Pauses background music.
    void pauseBackgroundMusic();
    // Continues paused background music.
    void resumeBackgroundMusic();
    // Stops background music.
    void stopBackgroundMusic();
    // Whether background music is audible now.
    [[nodiscard]] bool isBackgroundMusicPlaying() const;

    // Loads an effect ahead of its first play.
    void preloadEffect(const std::string& name);
    // Forgets a loaded effect.
    void unloadEffect(const std::string& name);
    // Plays an effect; returns its id for `stopEffect`, or 0 when it cannot be played.
    unsigned playEffect(const std::string& name, bool loop = false);
    // Stops one effect; unknown or finished ids are ignored.
    void stopEffect(unsigned id);
    // Pauses every effect.
    void pauseAllEffects();
    // Continues every paused effect.
    void resumeAllEffects();
    // Stops every effect.
    void stopAllEffects();

    // Stops every sound and releases the device; later calls do nothing until a new backend.
    void end();
    // Whether `end` has shut the engine down.
    [[nodiscard]] bool isEnded() const { return ended_; }

private:
    AudioEngine();
    // The sound for `name`, or nothing (with a log line) when it cannot be used now.
    [[nodiscard]] std::optional<SoundFile> find(const std::string& name, const char* use) const;

    std::unique_ptr<AudioBackend> backend_;
    unsigned lastEffectId_ = 0;
    bool ended_ = false;
};

}  // namespace engine
