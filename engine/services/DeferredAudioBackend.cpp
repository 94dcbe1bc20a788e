/*
 * Opens an audio device on a background thread and joins that thread before using what it
 * produced.
 */
#include "engine/services/DeferredAudioBackend.h"

#include "engine/services/RecordingAudioBackend.h"

namespace engine {

DeferredAudioBackend::DeferredAudioBackend(Opener open)
    : opening_([this, open = std::move(open)] { opened_ = open(); }) {}

DeferredAudioBackend::~DeferredAudioBackend() {
    if (opening_.joinable()) opening_.join();
}

AudioBackend& DeferredAudioBackend::device() const {
    if (opening_.joinable()) {
        // Joining makes the thread's write to opened_ visible, so no lock is needed.
        opening_.join();
        device_ = opened_ ? std::move(opened_) : std::make_unique<RecordingAudioBackend>();
    }
    return *device_;
}

}  // namespace engine
