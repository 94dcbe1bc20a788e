#pragma once

#include <SDL_image.h>

#include "engine/services/LibraryFunctions.h"

namespace engine {

// Every SDL_image function the engine calls: decoding pictures and writing screenshots.
#define LUMIVANE_IMAGE_FUNCTIONS(X) X(IMG_Load_RW) X(IMG_SavePNG)

// SDL_image's functions, each under its own name, with the types of its header.
struct ImageFunctions {
    LUMIVANE_IMAGE_FUNCTIONS(LUMIVANE_LIBRARY_FIELD)
    template <class Each>
    void forEach(Each each) {
        LUMIVANE_IMAGE_FUNCTIONS(LUMIVANE_LIBRARY_EACH)
    }
};

// SDL_image as the engine reaches it. Desktop builds open it on a thread of their own as the
// program starts, while SDL opens the window: linked, it and the libraries of its formats
// (PNG, JPEG, TIFF, WebP and theirs) load before the program's `main`.
using ImageLibrary = FunctionLibrary<ImageFunctions>;
template <>
const ImageLibrary& ImageLibrary::shared();

}  // namespace engine
