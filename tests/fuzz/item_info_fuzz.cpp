// Feeds arbitrary bytes to the reader of the saved tool counts: it must never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "player/ItemManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ItemManager::getInstance()->initItemInfo(
        std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
