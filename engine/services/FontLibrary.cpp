#include "engine/services/FontLibrary.h"

namespace engine {

template <>
const FontLibrary& FontLibrary::shared() {
    // Never destroyed, as the fonts opened with it are not.
#ifdef LUMIVANE_LINKED_FONT
    static const auto* library =
        new FontLibrary(FontFunctions{LUMIVANE_FONT_FUNCTIONS(LUMIVANE_LIBRARY_LINKED)});
#else
    // SDL_ttf 2's ABI name.
    static const auto* library = new FontLibrary("libSDL2_ttf-2.0.so.0");
#endif
    return *library;
}

}  // namespace engine
