#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "engine/services/AudioBackend.h"

namespace engine {

// An audio backend whose device opens on a thread of its own, so that a slow sound system
// (opening a device can take a tenth of a second) does not hold back the first frame. The
// first call waits for the opening to end, then every call goes to the opened device, or to a
// RecordingAudioBackend when none could be opened. Calls come from the main thread only.
class DeferredAudioBackend final : public AudioBackend {
public:
    // Makes the device; runs once, on the opening thread. A null result means no device.
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;

    // Starts opening the device with `open`.
    explicit DeferredAudioBackend(Opener open);
    // Waits for the opening, then releases the device.
    ~DeferredAudioBackend() override;
    DeferredAudioBackend(const DeferredAudioBackend&) = delete;
    DeferredAudioBackend& operator=(const DeferredAudioBackend&) = delete;

    bool preloadMusic(const SoundFile& sound) override { return device().preloadMusic(sound); }
    bool playMusic(const SoundFile& sound, bool loop) override {
        return device().playMusic(sound, loop);
    }
    void pauseMusic() override { device().pauseMusic(); }
    void resumeMusic() override { device().resumeMusic(); }
    void stopMusic() override { device().stopMusic(); }
    [[nodiscard]] bool isMusicPlaying() const override { return device().isMusicPlaying(); }

    bool preloadEffect(const SoundFile& sound) override { return device().preloadEffect(sound); }
    void unloadEffect(const SoundFile& sound) override { device().unloadEffect(sound); }
    bool playEffect(unsigned id, const SoundFile& sound, bool loop) override {
        return device().playEffect(id, sound, loop);
    }
    void stopEffect(unsigned id) override { device().stopEffect(id); }
    void pauseAllEffects() override { device().pauseAllEffects(); }
    void resumeAllEffects() override { device().resumeAllEffects(); }
    void stopAllEffects() override { device().stopAllEffects(); }

    void shutDown() override { device().shutDown(); }

private:
    // The device once the opening has ended; waits for it the first time.
    AudioBackend& device() const;

    // Written only by the opening thread; read after joining it.
    mutable std::unique_ptr<AudioBackend> opened_;
    mutable std::thread opening_;
    mutable std::unique_ptr<AudioBackend> device_;
};

}  // namespace engine
