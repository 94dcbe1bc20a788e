// The web page's program: reads the options the page passes, starts the game and hands its
// frames to the browser's frame loop.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "WebGame.h"

namespace {

web::WebGame* game = nullptr;

void onAnimationFrame() {
    game->onAnimationFrame();
}

// Tells the page that the game did not start.
int notStarted(int status) {
    EM_ASM({ Module.gameEnded($0); }, status);
    return status;
}

}  // namespace

// The page calls this when the player uses the browser's back.
extern "C" EMSCRIPTEN_KEEPALIVE void lumivane_back() {
    if (game) game->pressBack();
}

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    host::ParsedOptions parsed = host::parseHostOptions(arguments);
    if (!parsed.ok() || parsed.options.headless || parsed.options.demo) {
        std::fprintf(stderr, "%s\n",
                     parsed.ok() ? "the page plays the game, in its canvas" : parsed.error.c_str());
        return notStarted(2);
    }
    // The game outlives main: the browser calls it back for every frame.
    game = new web::WebGame(parsed.options);
    if (!game->start()) return notStarted(1);
    emscripten_set_main_loop(&onAnimationFrame, 0, 0);
    return 0;
}
