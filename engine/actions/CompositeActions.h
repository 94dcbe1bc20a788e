#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Waits for the duration.
class DelayTime : public FiniteTimeAction {
public:
    // A wait of `duration` seconds.
    static DelayTime* create(float duration);
    void update(float progress) override;
    [[nodiscard]] DelayTime* reverse() const override;

private:
    explicit DelayTime(float duration) : FiniteTimeAction(duration) {}
};

// Runs actions one after another; instant ones in the same frame as the end of the one before.
class Sequence : public FiniteTimeAction {
public:
    // A sequence of the given actions; null entries are skipped with a log line.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // A sequence of the actions given as arguments.
    template <typename... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    // The reversed actions in reverse order; nullptr when one of them has no reverse.
    [[nodiscard]] Sequence* reverse() const override;

private:
    Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
    float currentStart_ = 0;
};

// Runs actions together; it lasts as long as the longest one.
class Spawn : public FiniteTimeAction {
public:
    // A spawn of the given actions; null entries are skipped with a log line.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    // A spawn of the actions given as arguments.
    template <typename... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    // The reversed actions together; nullptr when one of them has no reverse.
    [[nodiscard]] Spawn* reverse() const override;

private:
    Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Runs an action `times` times in a row.
class Repeat : public FiniteTimeAction {
public:
    // nullptr (with a log line) without an action.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    [[nodiscard]] Repeat* reverse() const override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

// Runs an action again and again until stopped; never done.
class RepeatForever : public Action {
public:
    // nullptr (with a log line) without an action.
    static RepeatForever* create(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] RepeatForever* reverse() const override;

private:
    explicit RepeatForever(FiniteTimeAction* action) : inner_(action) {}
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace engine
