// Feeds arbitrary text to the catalogue reader and makes every draw the play field makes,
// including a swap of each picture for another of its size: it must never crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "pic/PicData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setSink({});
    srand48(1);
    PicData* catalogue = PicData::getInstance();
    catalogue->loadXml(std::string(reinterpret_cast<const char*>(data), size));
    for (int i = 0; i < 8; ++i) {
        (void)catalogue->anyPicInfo();
        (void)catalogue->anySPPicInfo();
    }
    for (const auto& info : catalogue->getPictures()) {
        (void)catalogue->anyPicInfoBySize(info->width, info->height, info->key);
    }
    engine::AutoreleasePool::instance().drain();
    engine::Log::clear();
    return 0;
}
