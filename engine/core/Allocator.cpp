#include "engine/core/Allocator.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void tuneAllocator() {
#if defined(__GLIBC__)
    // A threshold set by hand is never raised again.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedBlockBytes));
    mallopt(M_MXFAST, 0);
#endif
}

}  // namespace engine
