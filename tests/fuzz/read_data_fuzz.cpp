// Feeds arbitrary text to the text-file reader: it must never crash, and no line may be longer
// than the limit or be the "End" line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "QXLReadData.h"
#include "engine/core/AutoreleasePool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QXLReadData* reader = QXLReadData::create();
    reader->readText(std::string(reinterpret_cast<const char*>(data), size));
    for (const std::string& line : reader->allData()) {
        if (line.size() > QXLReadData::kMaxLineLength || line == "End") std::abort();
        if (line.find('\n') != std::string::npos) std::abort();
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
