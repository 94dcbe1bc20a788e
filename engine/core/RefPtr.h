#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Owning handle to a `Ref`: retains what it holds and releases it when reset or destroyed.
// Used for every field that keeps an engine object alive.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) { retainHeld(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainHeld(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : object_(other.get()) { retainHeld(); }
    ~RefPtr() { releaseHeld(); }

    RefPtr& operator=(const RefPtr& other) { return reset(other.object_); }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseHeld();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) { return reset(object); }
    RefPtr& operator=(std::nullptr_t) { return reset(nullptr); }

    // Holds `object` instead, retaining it before the old one is released.
    RefPtr& reset(T* object = nullptr) {
        if (object) object->retain();
        releaseHeld();
        object_ = object;
        return *this;
    }

    [[nodiscard]] T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

private:
    void retainHeld() {
        if (object_) object_->retain();
    }
    void releaseHeld() {
        if (object_) std::exchange(object_, nullptr)->release();
    }
    T* object_ = nullptr;
};

}  // namespace engine
