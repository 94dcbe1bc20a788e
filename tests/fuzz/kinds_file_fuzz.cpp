// Feeds arbitrary text to the kinds reader and asks every listed key: it must never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "TextFileLines.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "pic/PicKindData.h"

// The reader takes the whole text first, then the same text is split again here so that lookups
// use keys the input itself named.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setSink({});
    const std::string text(reinterpret_cast<const char*>(data), size);
    PicKindData* kinds = PicKindData::getInstance();
    kinds->parser(text);
    for (const std::string& line : readTextFileLines(text, PicKindData::kMaxLineLength)) {
        // The key is the text before the first space: "a b c" gives "a". With no space, find
        // returns npos and substr keeps the whole line.
        const std::string key = line.substr(0, line.find(' '));
        if (PicKind* kind = kinds->getKind(key)) {
            for (const std::string& name : kind->allKinds()) (void)kind->isMe(name);
            (void)kind->getRotaType();
        }
    }
    engine::AutoreleasePool::instance().drain();
    engine::Log::clear();
    return 0;
}
