#include "engine/services/MixerLibrary.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace engine {
namespace {

// SDL_mixer 2's ABI name.
constexpr const char* kSystemLibrary = "libSDL2_mixer-2.0.so.0";

}  // namespace

const MixerLibrary& MixerLibrary::shared() {
    static const MixerLibrary library(kSystemLibrary);
    return library;
}

MixerLibrary::MixerLibrary(const char* file) {
    // Never closed: the device's own thread may still be mixing while the process ends.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        loadError_ = why ? why : std::string(file) + " cannot be loaded";
        return;
    }
    MixerFunctions found;
    const char* missing = nullptr;
    auto find = [&](auto& entry, const char* name) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(library, name));
        if (!entry && !missing) missing = name;
    };
#define LUMIVANE_MIXER_FIND(name) find(found.name, #name);
    LUMIVANE_MIXER_FUNCTIONS(LUMIVANE_MIXER_FIND)
#undef LUMIVANE_MIXER_FIND
    if (missing) {
        loadError_ = std::string(file) + " has no " + missing;
        return;
    }
    functions_ = found;
}

}  // namespace engine
