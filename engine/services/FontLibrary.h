#pragma once

#include <SDL_ttf.h>

#include "engine/services/LibraryFunctions.h"

namespace engine {

// Every SDL_ttf function the engine calls to open fonts and draw labels.
// clang-format off
#define LUMIVANE_FONT_FUNCTIONS(X)        \
    X(TTF_WasInit)                        \
    X(TTF_Init)                           \
    X(TTF_OpenFont)                       \
    X(TTF_CloseFont)                      \
    X(TTF_SizeUTF8)                       \
    X(TTF_SetFontWrappedAlign)            \
    X(TTF_RenderUTF8_Blended_Wrapped)
// clang-format on

// SDL_ttf's functions, each under its own name, with the types of its header.
struct FontFunctions {
    LUMIVANE_FONT_FUNCTIONS(LUMIVANE_LIBRARY_FIELD)
    template <class Each>
    void forEach(Each each) {
        LUMIVANE_FONT_FUNCTIONS(LUMIVANE_LIBRARY_EACH)
    }
};

// SDL_ttf as the labels reach it. Desktop builds open it on a thread of their own as the
// program starts, while SDL opens the window: linked, it and the libraries it shapes and draws
// with (FreeType, HarfBuzz and theirs) load before the program's `main`.
using FontLibrary = FunctionLibrary<FontFunctions>;
template <>
const FontLibrary& FontLibrary::shared();

}  // namespace engine
