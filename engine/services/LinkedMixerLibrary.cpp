#include "engine/services/MixerLibrary.h"

namespace engine {

// Builds with static libraries (LUMIVANE_DLOPEN_MIXER off) link SDL_mixer: its functions are
// at hand from the start.
const MixerLibrary& MixerLibrary::shared() {
#define LUMIVANE_MIXER_LINKED(name) &::name,
    static const MixerLibrary linked(
        MixerFunctions{LUMIVANE_MIXER_FUNCTIONS(LUMIVANE_MIXER_LINKED)});
#undef LUMIVANE_MIXER_LINKED
    return linked;
}

}  // namespace engine
