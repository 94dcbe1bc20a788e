// The least a game in a window can be resident in: a bare SDL window with its GLES2 renderer,
// then the same with the pictures a game holds (the field's atlases and the game's screens)
// uploaded and drawn once, and no engine or game code running. The software rasteriser keeps its
// own copy of every texture, and drawing makes it compile its programs, so this is the floor
// under the game's own figure. One sample a process, like bench_window_floor.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BareWindow.h"
#include "FrameTimeLog.h"
#include "Harness.h"
#include "Scene/GamePictures.h"
#include "engine/core/Allocator.h"
#include "engine/services/FileUtils.h"
#include "pic/PicData.h"
#include "player/UserData.h"

namespace {

// Resident memory of this process in MB.
double residentMegabytes() {
    return static_cast<double>(host::FrameTimeLog::residentKilobytes()) / 1024.0;
}

// The pictures of chapter 1's first game, as full paths.
std::vector<std::string> picturesOfAGame() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({harness::resourcesFolder()});
    UserData::getInstance()->setBigLevel(1);
    PicData* catalogue = PicData::getInstance();
    catalogue->loadFile("image.xml");
    std::vector<std::string> pictures = catalogue->atlasFiles();
    for (const std::string& screen : GamePictures::forNextGame()) pictures.push_back(screen);
    for (std::string& picture : pictures) picture = files.fullPathForFilename(picture);
    return pictures;
}

// Uploads and draws `path` once; the bytes of its pixels, 0 when it cannot be read.
double showPicture(SDL_Renderer* renderer, const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return 0;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    const double bytes = 4.0 * surface->w * surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return 0;
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    return bytes;
}

void BM_WindowWithTheGamesPictures(benchmark::State& state) {
    // The decoder's freed surfaces go back to the system, as they do in the game.
    engine::tuneAllocator();
    const std::vector<std::string> pictures = picturesOfAGame();
    for (auto _ : state) {
        const bench_support::BareWindow window;
        SDL_Renderer* renderer = window.renderer();
        if (!renderer) {
            state.SkipWithError(window.error());
            return;
        }
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        state.counters["bare_window_mb"] = residentMegabytes();
        double bytes = 0;
        for (const std::string& picture : pictures) {
            const double shown = showPicture(renderer, picture);
            if (shown == 0) {
                state.SkipWithError(("cannot show " + picture).c_str());
                return;
            }
            bytes += shown;
        }
        state.counters["with_pictures_mb"] = residentMegabytes();
        state.counters["pictures_mb"] = bytes / (1024.0 * 1024.0);
        state.counters["pictures"] = static_cast<double>(pictures.size());
    }
}
BENCHMARK(BM_WindowWithTheGamesPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
