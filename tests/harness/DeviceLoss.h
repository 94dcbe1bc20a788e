#pragma once

#include "engine/backend/gles2/GlesRenderer.h"
#include "engine/backend/sdl/SdlRenderer.h"

namespace harness {

// Makes the device of a drawing renderer anew, as after a lost GL context; false for the null
// renderer or when the device cannot be made again.
[[nodiscard]] inline bool loseDevice(engine::Renderer& renderer) {
    if (auto* gles = dynamic_cast<engine::GlesRenderer*>(&renderer)) return gles->resetDevice();
    if (auto* sdl = dynamic_cast<engine::SdlRenderer*>(&renderer)) return sdl->resetDevice();
    return false;
}

}  // namespace harness
