#pragma once

#include <SDL_mixer.h>

#include "engine/services/LibraryFunctions.h"

namespace engine {

// Every SDL_mixer function the audio backend calls, listed once for the table below and for
// the two ways a build fills it.
// clang-format off
#define LUMIVANE_MIXER_FUNCTIONS(X) \
    X(Mix_Init)                     \
    X(Mix_Quit)                     \
    X(Mix_OpenAudio)                \
    X(Mix_CloseAudio)               \
    X(Mix_AllocateChannels)         \
    X(Mix_LoadMUS)                  \
    X(Mix_FreeMusic)                \
    X(Mix_PlayMusic)                \
    X(Mix_PauseMusic)               \
    X(Mix_ResumeMusic)              \
    X(Mix_HaltMusic)                \
    X(Mix_PlayingMusic)             \
    X(Mix_PausedMusic)              \
    X(Mix_LoadWAV)                  \
    X(Mix_FreeChunk)                \
    X(Mix_GetChunk)                 \
    X(Mix_PlayChannel)              \
    X(Mix_HaltChannel)              \
    X(Mix_Playing)                  \
    X(Mix_Pause)                    \
    X(Mix_Resume)
// clang-format on

// SDL_mixer's functions, each under its own name, with the types of its header.
struct MixerFunctions {
    LUMIVANE_MIXER_FUNCTIONS(LUMIVANE_LIBRARY_FIELD)
    template <class Each>
    void forEach(Each each) {
        LUMIVANE_MIXER_FUNCTIONS(LUMIVANE_LIBRARY_EACH)
    }
};

// SDL_mixer as the audio backend reaches it. Desktop builds open it when the audio device opens
// (on the device's own thread, while the logo shows): a linked program loads it and the dozen
// libraries its decoders need (synthesiser, tracker, Ogg, FLAC, Opus) before its first frame.
using MixerLibrary = FunctionLibrary<MixerFunctions>;
template <>
const MixerLibrary& MixerLibrary::shared();

}  // namespace engine
