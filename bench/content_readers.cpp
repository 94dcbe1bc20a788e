// Reloading the picture kinds and the catalogue, as every game set-up does: goal under 5 ms for
// both together. Reads the repository's Resources (or LUMIVANE_RESOURCES when set).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/services/FileUtils.h"
#include "pic/PicData.h"
#include "pic/PicKindData.h"

namespace {

constexpr const char* kKindsFile = "data/info.txt";
constexpr const char* kCatalogueFile = "image.xml";

// Points the search path at the content and reports whether both files are there.
bool contentPresent(benchmark::State& state) {
    if (!std::getenv("LUMIVANE_RESOURCES")) {
        engine::FileUtils::getInstance().setSearchPaths({LUMIVANE_SOURCE_DIR "/Resources"});
    }
    engine::Log::setSink({});
    const auto& files = engine::FileUtils::getInstance();
    if (files.isFileExist(kKindsFile) && files.isFileExist(kCatalogueFile)) return true;
    state.SkipWithError("content files missing");
    return false;
}

void BM_LoadKinds(benchmark::State& state) {
    if (!contentPresent(state)) return;
    for (auto _ : state) {
        PicKindData::getInstance()->loadFile(kKindsFile);
        engine::AutoreleasePool::instance().drain();
    }
    state.counters["records"] = static_cast<double>(PicKindData::getInstance()->count());
}

void BM_LoadCatalogue(benchmark::State& state) {
    if (!contentPresent(state)) return;
    for (auto _ : state) {
        PicData::getInstance()->loadFile(kCatalogueFile);
        engine::AutoreleasePool::instance().drain();
    }
    state.counters["pictures"] = static_cast<double>(PicData::getInstance()->getPictures().size());
}

// What one game set-up costs: the kinds file, then the catalogue.
void BM_ReloadKindsAndCatalogue(benchmark::State& state) {
    if (!contentPresent(state)) return;
    for (auto _ : state) {
        PicKindData::getInstance()->loadFile(kKindsFile);
        PicData::getInstance()->loadFile(kCatalogueFile);
        engine::AutoreleasePool::instance().drain();
    }
}

}  // namespace

BENCHMARK(BM_LoadKinds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReloadKindsAndCatalogue)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
