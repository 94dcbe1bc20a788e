#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the references handed over by `Ref::autorelease` until the director drains it after a
// frame. Objects autoreleased while the pool drains wait for the next drain.
class AutoreleasePool {
public:
    // The process-wide pool used by `Ref::autorelease`.
    static AutoreleasePool& instance();

    // Takes over one reference of `object`.
    void add(Ref* object);
    // Releases every reference held; called by the director at the end of every frame.
    void drain();
    // Whether `object` has a reference waiting in the pool.
    [[nodiscard]] bool contains(const Ref* object) const;
    // Number of references waiting.
    [[nodiscard]] std::size_t size() const { return pending_.size(); }

private:
    AutoreleasePool();
    std::vector<Ref*> pending_;
    std::vector<Ref*> draining_;
};

}  // namespace engine
