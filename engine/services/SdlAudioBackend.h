#pragma once

#include <memory>

#include "engine/services/AudioBackend.h"

namespace engine {

// Opens the audio device through SDL_mixer (MP3 and WAV); nullptr, with a log line, when no
// device can be opened. SDL_AUDIODRIVER=dummy gives a silent device that still plays in time.
[[nodiscard]] std::unique_ptr<AudioBackend> openSdlAudioBackend();

}  // namespace engine
