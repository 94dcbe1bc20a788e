/*
 * Fills the table of GL pointers by expanding the header's list into one SDL lookup per name, so
 * an entry added to that list is also loaded and checked here.
 */
#include "engine/backend/gles2/GlesFunctions.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool GlesFunctions::load() {
#define ENGINE_GLES_LOAD(name, type)                                \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));    \
    if (!name) {                                                    \
        Log::write("renderer: the GL driver has no \"%s\"", #name); \
        return false;                                               \
    }
    ENGINE_GLES_FUNCTIONS(ENGINE_GLES_LOAD)
#undef ENGINE_GLES_LOAD
    return true;
}

}  // namespace engine
