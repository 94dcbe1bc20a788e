/*
 * Checks when a reference-counted object dies, using a probe that bumps a counter outside itself,
 * so the result can still be read once the object is gone. The tests release directly, drain the
 * shared autorelease pool or let go through a `RefPtr`. A last test shows that a failed assertion
 * is only logged.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace engine {
namespace {

class Probe : public Ref {
public:
    explicit Probe(int* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { ++*destroyed_; }

private:
    int* destroyed_;
};

TEST(Ref, LastReleaseDestroys) {
    int destroyed = 0;
    auto* probe = new Probe(&destroyed);
    // A new object already counts one reference, so this makes two and it takes both releases to
    // destroy it.
    probe->retain();
    probe->release();
    EXPECT_EQ(destroyed, 0);
    probe->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(Ref, AutoreleasedObjectLivesUntilDrain) {
    int destroyed = 0;
    auto* probe = new Probe(&destroyed);
    probe->autorelease();
    EXPECT_TRUE(AutoreleasePool::instance().contains(probe));
    AutoreleasePool::instance().drain();
    EXPECT_EQ(destroyed, 1);
}

TEST(Ref, RefPtrKeepsAutoreleasedObjectAlive) {
    int destroyed = 0;
    RefPtr<Probe> held(static_cast<Probe*>((new Probe(&destroyed))->autorelease()));
    // The pool gives up the creation reference, leaving only the one `held` took.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(held->referenceCount(), 1u);
    held = nullptr;
    EXPECT_EQ(destroyed, 1);
}

TEST(Ref, RefPtrSelfAssignmentKeepsObject) {
    int destroyed = 0;
    RefPtr<Probe> held(static_cast<Probe*>((new Probe(&destroyed))->autorelease()));
    AutoreleasePool::instance().drain();
    // With a count of 1, releasing the old pointer before retaining the new would destroy the
    // object.
    held = held.get();
    EXPECT_EQ(destroyed, 0);
    held.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(Log, AssertionIsRecordedAndNotFatal) {
    Log::clear();
    ENGINE_ASSERT(1 + 1 == 3, "arithmetic broke");
    EXPECT_TRUE(Log::contains("assertion failed: arithmetic broke"));
}

}  // namespace
}  // namespace engine
