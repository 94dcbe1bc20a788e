// Feeds arbitrary bytes to the reader of the saved skill levels, then asks every skill's value
// and cost as the game rules do: nothing may crash, whatever records the text produced.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "player/SkillManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setSink({});
    SkillManager* skills = SkillManager::getInstance();
    skills->initSkillInfo(std::string(reinterpret_cast<const char*>(data), size));
    for (int id = 0; id <= kSkillCount + 1; ++id) {
        (void)skills->getSkillValueById(id);
        (void)skills->getCostById(id);
    }
    engine::AutoreleasePool::instance().drain();
    engine::Log::clear();
    return 0;
}
