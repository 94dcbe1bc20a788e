#include "engine/services/ImageLibrary.h"

namespace engine {

template <>
const ImageLibrary& ImageLibrary::shared() {
    // Never destroyed: the texture loader's thread may still decode while the process ends.
#ifdef LUMIVANE_LINKED_IMAGE
    static const auto* library =
        new ImageLibrary(ImageFunctions{LUMIVANE_IMAGE_FUNCTIONS(LUMIVANE_LIBRARY_LINKED)});
#else
    // SDL_image 2's ABI name.
    static const auto* library = new ImageLibrary("libSDL2_image-2.0.so.0");
#endif
    return *library;
}

}  // namespace engine
