#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

// Makes the node visible at once.
class Show : public FiniteTimeAction {
public:
    // A new show action.
    static Show* create();
    void update(float progress) override;
    [[nodiscard]] FiniteTimeAction* reverse() const override;

private:
    Show() : FiniteTimeAction(0) {}
};

// Makes the node invisible at once.
class Hide : public FiniteTimeAction {
public:
    // A new hide action.
    static Hide* create();
    void update(float progress) override;
    [[nodiscard]] FiniteTimeAction* reverse() const override;

private:
    Hide() : FiniteTimeAction(0) {}
};

// Calls a function at once: a plain one, one that gets the node, or one that gets the node and
// a data pointer given at creation. Its reverse calls the same function.
class CallFunc : public FiniteTimeAction {
public:
    // Calls `function` with nothing, with the node, or with the node and `data`.
    static CallFunc* create(std::function<void()> function);
    static CallFunc* create(std::function<void(Node*)> function);
    static CallFunc* create(std::function<void(Node*, void*)> function, void* data);
    void update(float progress) override;
    [[nodiscard]] CallFunc* reverse() const override;

private:
    CallFunc(std::function<void(Node*, void*)> function, void* data)
        : FiniteTimeAction(0), function_(std::move(function)), data_(data) {}
    std::function<void(Node*, void*)> function_;
    void* data_;
};

}  // namespace engine
