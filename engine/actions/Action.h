#pragma once

#include <cstddef>

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Something a node does over time, run by the action manager once per frame. An action runs on
// one node at a time; its factories return autoreleased objects, and a running action is held
// by the manager, which also keeps its target alive.
class Action : public Ref {
public:
    // The tag of an action that has none.
    static constexpr int kNoTag = -1;

    // Binds the action to `target` and resets it to its beginning.
    virtual void startWithTarget(Node* target);
    // Ends the action early or after it is done; the target is let go.
    virtual void stop();
    // Advances the action by `dt` seconds.
    virtual void step(float dt) = 0;
    // Whether the action has run to its end.
    [[nodiscard]] virtual bool isDone() const = 0;
    // The same motion played backwards; nullptr (and a log line) for absolute actions.
    [[nodiscard]] virtual Action* reverse() const;

    // The node the action runs on, or nullptr when it is not running.
    [[nodiscard]] Node* getTarget() const { return target_; }
    // The tag used by `Node::stopActionByTag` and `getActionByTag`.
    [[nodiscard]] int getTag() const { return tag_; }
    // Sets the tag.
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    // What absolute actions return from `reverse`, after a log line.
    static std::nullptr_t noReverse();

private:
    Node* target_ = nullptr;
    int tag_ = kNoTag;
};

// An action with a fixed duration, described by its state at a progress from 0 to 1. Instant
// actions are finite actions of duration 0, which reach progress 1 on their first step.
class FiniteTimeAction : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;
    // A finite action backwards; nullptr for absolute actions.
    [[nodiscard]] FiniteTimeAction* reverse() const override;

    // Puts the target in the state of `progress` (0 at the start, 1 at the end).
    virtual void update(float progress) = 0;

    // Length of the action in seconds.
    [[nodiscard]] float getDuration() const { return duration_; }
    // Seconds run since the start.
    [[nodiscard]] float getElapsed() const { return elapsed_; }

protected:
    explicit FiniteTimeAction(float duration);

private:
    float duration_;
    float elapsed_ = 0;
    bool finished_ = false;
};

}  // namespace engine
