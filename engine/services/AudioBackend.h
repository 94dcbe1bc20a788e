#pragma once

#include <string>

namespace engine {

// A sound as the audio engine hands it to a backend: the name the game used and the file found.
struct SoundFile {
    // The resource name, as in "sound/effect/startLaugh.wav".
    std::string name;
    // The file found for it.
    std::string path;
};

// The device side of the audio engine. Calls come from the main thread only. Methods that
// return bool report whether the sound could be loaded (and, for play, started).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Loads background music ahead of its first play.
    virtual bool preloadMusic(const SoundFile& sound) = 0;
    // Starts background music from its beginning, replacing any music playing.
    virtual bool playMusic(const SoundFile& sound, bool loop) = 0;
    // Pauses background music where it stands.
    virtual void pauseMusic() = 0;
    // Continues paused background music.
    virtual void resumeMusic() = 0;
    // Stops background music.
    virtual void stopMusic() = 0;
    // Whether background music is audible: started, not paused and not finished.
    [[nodiscard]] virtual bool isMusicPlaying() const = 0;

    // Loads an effect ahead of its first play.
    virtual bool preloadEffect(const SoundFile& sound) = 0;
    // Forgets a loaded effect.
    virtual void unloadEffect(const SoundFile& sound) = 0;
    // Starts an effect under the engine's `id`.
    virtual bool playEffect(unsigned id, const SoundFile& sound, bool loop) = 0;
    // Stops the effect started under `id`, if it still plays.
    virtual void stopEffect(unsigned id) = 0;
    // Pauses every effect.
    virtual void pauseAllEffects() = 0;
    // Continues every paused effect.
    virtual void resumeAllEffects() = 0;
    // Stops every effect.
    virtual void stopAllEffects() = 0;

    // Stops everything and releases the device.
    virtual void shutDown() = 0;
};

}  // namespace engine
