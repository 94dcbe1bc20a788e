#pragma once

#include <functional>

// The owner's operation that a list calls after it changed something: a target object and one
// of its member operations without arguments (a virtual one reaches the override).
class ClickHandler {
public:
    // Binds `operation` of `target`.
    template <typename Target>
    void set(Target* target, void (Target::*operation)()) {
        call_ = [target, operation] { (target->*operation)(); };
    }
    // Calls the bound operation, if any.
    void operator()() const {
        if (call_) call_();
    }

private:
    std::function<void()> call_;
};
