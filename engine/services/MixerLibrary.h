#pragma once

#include <SDL_mixer.h>

#include <string>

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
#define LUMIVANE_MIXER_FIELD(name) decltype(&::name) name = nullptr;
    LUMIVANE_MIXER_FUNCTIONS(LUMIVANE_MIXER_FIELD)
#undef LUMIVANE_MIXER_FIELD
};

// SDL_mixer as the audio backend reaches it. Desktop builds open the shared library when the
// audio device opens (on the device's own thread, while the logo shows) rather than link it: a
// linked program loads it and the dozen libraries its decoders need (synthesiser, tracker,
// Ogg, FLAC, Opus) before its first frame. Builds with static libraries (the browser's) link it.
class MixerLibrary {
public:
    // This build's SDL_mixer: the system's library, opened on the first call (from any thread)
    // and kept for the process, or the linked one.
    [[nodiscard]] static const MixerLibrary& shared();
    // Opens the shared library `file` and looks up every function; `loadError` says why when
    // either fails. The library stays loaded for the life of the process. Desktop builds only.
    explicit MixerLibrary(const char* file);

    // Why SDL_mixer cannot be used; empty when it can.
    [[nodiscard]] const std::string& loadError() const { return loadError_; }
    // Its functions; every one is set when `loadError` is empty.
    [[nodiscard]] const MixerFunctions& functions() const { return functions_; }

private:
    explicit MixerLibrary(const MixerFunctions& linked) : functions_(linked) {}

    std::string loadError_;
    MixerFunctions functions_;
};

}  // namespace engine
