// Feeds arbitrary text to the level reader and walks every map it makes: it must never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "level/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setSink({});
    LevelData* levels = LevelData::getInstance();
    levels->loadText(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> tokens;
    // Both loops are inclusive and run past the reported count, to try indexes at and beyond each
    // end: with three levels the chapters asked for are 0 to 4. A null map or point is an accepted
    // answer and is skipped.
    for (int chapter = 0; chapter <= levels->getLevelNum() + 1; ++chapter) {
        const LevelMapData* map = levels->getLevelData(chapter);
        if (!map) continue;
        for (int i = 0; i <= map->count() + 1; ++i) {
            if (const std::string* point = map->getOneMapPoints(i)) {
                // The vector is reused across points, so it is emptied to start each split with no
                // earlier tokens.
                tokens.clear();
                LevelData::splitString(*point, " ", tokens);
            }
        }
    }
    engine::AutoreleasePool::instance().drain();
    engine::Log::clear();
    return 0;
}
