#pragma once

namespace engine {

// Intrusive reference count shared by every engine object. A new object starts with one
// reference owned by its creator; `create()` factories hand that reference to the autorelease
// pool so the caller receives an object that lives until the end of the frame unless retained.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Adds one owner.
    void retain();
    // Drops one owner; the object is destroyed when the last owner lets go.
    void release();
    // Hands one reference to the current autorelease pool, which releases it when drained.
    Ref* autorelease();
    // Current number of owners, pool entries included.
    [[nodiscard]] unsigned referenceCount() const { return references_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned references_ = 1;
};

// Hands `object` (if any) to the autorelease pool and returns it with its own type; the body of
// most `create()` factories.
template <typename T>
T* autoreleased(T* object) {
    if (object) object->autorelease();
    return object;
}

}  // namespace engine
