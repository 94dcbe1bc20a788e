/*
 * Implements the owner count: the release that brings it to zero deletes the object, and
 * autorelease() leaves that release to the pool.
 */
#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ENGINE_ASSERT(references_ > 0, "retain of a released object");
    ++references_;
}

void Ref::release() {
    ENGINE_ASSERT(references_ > 0, "release of a released object");
    // The assertion only logs, so this return keeps the unsigned count from wrapping around.
    if (references_ == 0) return;
    if (--references_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

}  // namespace engine
