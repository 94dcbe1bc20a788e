// Feeds arbitrary bytes to the reader of the saved tool counts: it must never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "player/ItemManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setSink({});
    ItemManager::getInstance()->initItemInfo(
        std::string(reinterpret_cast<const char*>(data), size));
    engine::Log::clear();
    return 0;
}
