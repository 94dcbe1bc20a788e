// Feeds arbitrary text to the property-list reader: it must return a value or null, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/services/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setSink({});
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Value root = engine::PropertyList::parse(text, "fuzz");
    (void)root.asString();
    engine::Log::clear();
    return 0;
}
