/*
 * Each key press is one walk of the handler list, so a handler registered during it first hears a
 * later press.
 */
#include "engine/input/KeyDispatcher.h"

namespace engine {

void KeyDispatcher::backKeyPressed() {
    handlers_.forEach([](auto& entry) { entry.handler->onBackKey(); });
}

void KeyDispatcher::menuKeyPressed() {
    handlers_.forEach([](auto& entry) { entry.handler->onMenuKey(); });
}

}  // namespace engine
