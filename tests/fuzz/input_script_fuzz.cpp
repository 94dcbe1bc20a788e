// Any bytes must parse to steps or to an error, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::parseInputScript(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
