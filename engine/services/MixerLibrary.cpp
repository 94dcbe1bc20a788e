#include "engine/services/MixerLibrary.h"

namespace engine {

template <>
const MixerLibrary& MixerLibrary::shared() {
    // Never destroyed: the device's own thread may still be mixing while the process ends.
#ifdef LUMIVANE_LINKED_MIXER
    static const auto* library =
        new MixerLibrary(MixerFunctions{LUMIVANE_MIXER_FUNCTIONS(LUMIVANE_LIBRARY_LINKED)});
#else
    // SDL_mixer 2's ABI name.
    static const auto* library = new MixerLibrary("libSDL2_mixer-2.0.so.0");
#endif
    return *library;
}

}  // namespace engine
