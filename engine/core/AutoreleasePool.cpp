#include "engine/core/AutoreleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

AutoreleasePool::AutoreleasePool() {
    // Reserved once so that steady frames autorelease without growing the vectors.
    pending_.reserve(1024);
    draining_.reserve(1024);
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Ref* object) { pending_.push_back(object); }

void AutoreleasePool::drain() {
    // Swap first: a destructor may autorelease again, which lands in the next drain.
    draining_.swap(pending_);
    for (Ref* object : draining_) object->release();
    draining_.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(pending_.begin(), pending_.end(), object) != pending_.end();
}

}  // namespace engine
