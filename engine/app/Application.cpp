/*
 * Registers the single application object while it lives, and passes launch to its subclass and
 * frames to the director.
 */
#include "engine/app/Application.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
Application* current = nullptr;
}

Application::Application() {
    ENGINE_ASSERT(current == nullptr, "a second application object");
    current = this;
}

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

bool Application::run() { return applicationDidFinishLaunching(); }

bool Application::stepFrame() {
    Director& director = Director::getInstance();
    director.stepFrame();
    // Asked after the step, so a frame that ends the director is reported by that same call.
    return !director.isEnded();
}

}  // namespace engine
