#pragma once

#include <memory>

#include "engine/services/AudioBackend.h"

namespace engine {

// Opens the audio device through SDL_mixer (MP3 and WAV), opening the library first where the
// build does not link it; nullptr, with a log line, when there is no library or no device.
// SDL_AUDIODRIVER=dummy gives a silent device that still plays in time.
[[nodiscard]] std::unique_ptr<AudioBackend> openSdlAudioBackend();

}  // namespace engine
