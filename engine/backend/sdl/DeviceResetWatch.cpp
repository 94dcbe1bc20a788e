/*
 * Ties an SDL event watch to an object's lifetime, so that a device reset releases the owner's
 * textures.
 */
#include "engine/backend/sdl/DeviceResetWatch.h"

#include <SDL.h>

#include "engine/render/Texture.h"

namespace engine {
namespace {

int SDLCALL dropDeviceCopies(void* owner, SDL_Event* event) {
    if (event->type == SDL_RENDER_DEVICE_RESET) Texture::releaseDeviceTextures(owner);
    return 0;
}

}  // namespace

DeviceResetWatch::DeviceResetWatch(const void* owner) : owner_(owner) {
    SDL_AddEventWatch(dropDeviceCopies, const_cast<void*>(owner_));
}

DeviceResetWatch::~DeviceResetWatch() {
    // SDL removes a watch only when function and pointer both match those it was added with.
    SDL_DelEventWatch(dropDeviceCopies, const_cast<void*>(owner_));
}

}  // namespace engine
