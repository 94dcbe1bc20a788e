/*
 * Lets the caller's `fill` write into a temporary surface and saves that as a PNG, after checking
 * for the picture library so that nothing is allocated without it.
 */
#include "engine/backend/sdl/ScreenshotFile.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/services/ImageLibrary.h"

namespace engine {

bool writeScreenshot(const std::string& pngPath, int width, int height,
                     const std::function<bool(void* pixels, int pitch)>& fill) {
    const ImageFunctions* img = ImageLibrary::shared().usable("image: no picture library");
    if (!img) return false;
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    // A failed step skips the later ones, yet control still reaches SDL_FreeSurface, which accepts
    // null.
    bool ok = shot && fill(shot->pixels, shot->pitch);
    ok = ok && img->IMG_SavePNG(shot, pngPath.c_str()) == 0;
    if (!ok) Log::write("screenshot: cannot write \"%s\": %s", pngPath.c_str(), SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
