/*
 * Turns each audio call into an entry of a list and, beside it, models the music with two flags,
 * started and paused, from which isMusicPlaying is derived. Effects leave no state beyond their
 * entries. Loading and starting report success without opening a file, so a missing sound goes
 * unnoticed here.
 */
#include "engine/services/RecordingAudioBackend.h"

namespace engine {

using Operation = AudioCall::Operation;

void RecordingAudioBackend::record(Operation operation, std::string name, bool loop, unsigned id) {
    calls_.push_back({operation, std::move(name), loop, id});
}

bool RecordingAudioBackend::preloadMusic(const SoundFile& sound) {
    record(Operation::PreloadMusic, sound.name);
    return true;
}

bool RecordingAudioBackend::playMusic(const SoundFile& sound, bool loop) {
    record(Operation::PlayMusic, sound.name, loop);
    musicStarted_ = true;
    // A new track starts unpaused even when the one before it was paused.
    musicPaused_ = false;
    return true;
}

void RecordingAudioBackend::pauseMusic() {
    record(Operation::PauseMusic);
    // Pausing with no music started leaves the flag false.
    musicPaused_ = musicStarted_;
}

void RecordingAudioBackend::resumeMusic() {
    record(Operation::ResumeMusic);
    musicPaused_ = false;
}

void RecordingAudioBackend::stopMusic() {
    record(Operation::StopMusic);
    musicStarted_ = false;
    musicPaused_ = false;
}

bool RecordingAudioBackend::preloadEffect(const SoundFile& sound) {
    record(Operation::PreloadEffect, sound.name);
    return true;
}

void RecordingAudioBackend::unloadEffect(const SoundFile& sound) {
    record(Operation::UnloadEffect, sound.name);
}

bool RecordingAudioBackend::playEffect(unsigned id, const SoundFile& sound, bool loop) {
    record(Operation::PlayEffect, sound.name, loop, id);
    return true;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    // The caller gives just an id, so the entry has an empty name; tests match it to its
    // PlayEffect entry by id.
    record(Operation::StopEffect, {}, false, id);
}

void RecordingAudioBackend::pauseAllEffects() {
    record(Operation::PauseAllEffects);
}

void RecordingAudioBackend::resumeAllEffects() {
    record(Operation::ResumeAllEffects);
}

void RecordingAudioBackend::stopAllEffects() {
    record(Operation::StopAllEffects);
}

// Keeps the recorded calls, so they can still be read afterwards. A repeated shutdown adds another
// entry.
void RecordingAudioBackend::shutDown() {
    record(Operation::ShutDown);
    musicStarted_ = false;
    musicPaused_ = false;
}

}  // namespace engine
