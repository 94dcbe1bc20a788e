/*
 * Stands in for drawing by counting: each render replaces the last frame's batch and quad figures
 * and adds one to the running frame total.
 */
#include "engine/backend/null/NullRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/RenderQueue.h"

namespace engine {

void NullRenderer::render(const RenderQueue& queue, Size) {
    lastDrawCalls_ = static_cast<int>(queue.batches().size());
    lastQuads_ = static_cast<int>(queue.quads().size());
    ++frames_;
}

bool NullRenderer::saveScreenshot(const std::string& pngPath) {
    Log::write("screenshot: the null renderer has no pixels for \"%s\"", pngPath.c_str());
    return false;
}

}  // namespace engine
