/*
 * Stands between callers and an `AudioBackend`: `find` turns a sound's name into a file, and
 * failures become log lines. After `end`, `ended_` keeps the playback calls away from the backend
 * until `setBackend` installs another. `backend_` is never null, since a `RecordingAudioBackend`
 * is used at construction and in place of a null argument, so the methods do not test it.
 */
#include "engine/services/AudioEngine.h"

#include "engine/core/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/RecordingAudioBackend.h"

namespace engine {

AudioEngine& AudioEngine::getInstance() {
    // Never deleted, so that calls made while static objects are destroyed at exit still find it.
    static AudioEngine* instance = new AudioEngine();
    return *instance;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<RecordingAudioBackend>();
    // After `end` the old backend has already been shut down and must not be a second time.
    if (!ended_) backend_->shutDown();
    backend_ = std::move(backend);
    ended_ = false;
}

std::optional<SoundFile> AudioEngine::find(const std::string& name, const char* use) const {
    // Returns without a log line, unlike a missing file.
    if (ended_) return std::nullopt;
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        Log::write("AudioEngine: cannot %s \"%s\": file not found", use, name.c_str());
        return std::nullopt;
    }
    return SoundFile{name, std::move(path)};
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) {
    std::optional<SoundFile> sound = find(name, "preload music");
    if (sound && !backend_->preloadMusic(*sound)) {
        Log::write("AudioEngine: cannot preload music \"%s\"", name.c_str());
    }
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    std::optional<SoundFile> sound = find(name, "play music");
    // A sound that was not found has been logged by `find`, so each failure gives one line.
    if (sound && !backend_->playMusic(*sound, loop)) {
        Log::write("AudioEngine: cannot play music \"%s\"", name.c_str());
    }
}

void AudioEngine::pauseBackgroundMusic() {
    if (!ended_) backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (!ended_) backend_->resumeMusic();
}

void AudioEngine::stopBackgroundMusic() {
    if (!ended_) backend_->stopMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return !ended_ && backend_->isMusicPlaying();
}

void AudioEngine::preloadEffect(const std::string& name) {
    std::optional<SoundFile> sound = find(name, "preload effect");
    if (sound && !backend_->preloadEffect(*sound)) {
        Log::write("AudioEngine: cannot preload effect \"%s\"", name.c_str());
    }
}

void AudioEngine::unloadEffect(const std::string& name) {
    // The backend is told only if the file can still be found.
    std::optional<SoundFile> sound = find(name, "unload effect");
    if (sound) backend_->unloadEffect(*sound);
}

unsigned AudioEngine::playEffect(const std::string& name, bool loop) {
    std::optional<SoundFile> sound = find(name, "play effect");
    if (!sound) return 0;
    unsigned id = ++lastEffectId_;
    // When the counter wraps round to 0 it moves on to 1, because 0 means failure. A failed start
    // still uses up its id: if 7 fails, the next effect gets 8.
    if (id == 0) id = ++lastEffectId_;
    if (!backend_->playEffect(id, *sound, loop)) {
        Log::write("AudioEngine: cannot play effect \"%s\"", name.c_str());
        return 0;
    }
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    // 0 is what a failed `playEffect` returns, so callers can pass its result on unchecked.
    if (!ended_ && id != 0) backend_->stopEffect(id);
}

void AudioEngine::pauseAllEffects() {
    if (!ended_) backend_->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    if (!ended_) backend_->resumeAllEffects();
}

void AudioEngine::stopAllEffects() {
    if (!ended_) backend_->stopAllEffects();
}

void AudioEngine::end() {
    if (ended_) return;
    backend_->shutDown();
    ended_ = true;
}

}  // namespace engine
