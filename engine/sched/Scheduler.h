#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

// Called when a timer fires, with the seconds since it last fired (or since it was scheduled).
using TimerCallback = std::function<void(float elapsed)>;

// How a timer fires.
struct TimerSpec {
    // Fires every time, never stops.
    static constexpr unsigned kForever = UINT_MAX;

    // Seconds between two fires; 0 fires on every frame.
    float interval = 0;
    // Number of fires before the timer removes itself; kForever for no end.
    unsigned times = kForever;
    // Seconds before the first fire; 0 waits one interval.
    float delay = 0;
};

// Runs per-target timers and per-frame updates on the main thread, once per frame.
//
// Order within one pass: per-frame updates by ascending priority (ties in the order they were
// scheduled), then timers target by target in the order the targets were first scheduled, and
// within a target in the order its timers were scheduled. A timer or update added during a pass
// joins after the pass, at the end of its target's list, and first counts time in the next
// pass. Unscheduling (also from inside the callback being run) takes effect at once: the
// callback is not called again, and is destroyed only after the pass.
//
// Unscheduling touches only the target concerned: what it leaves behind is closed up once a frame,
// so tearing down a screen of many nodes with timers costs time in proportion to their number.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Advances every timer and update of unpaused targets by `dt` seconds.
    void update(float dt);

    // Adds (or replaces) the timer `key` of `target`; a paused target's timer waits for resume.
    void schedule(Ref* target, const std::string& key, TimerCallback callback, TimerSpec spec,
                  bool paused);
    // Removes the timer `key` of `target`; harmless when there is none.
    void unschedule(Ref* target, const std::string& key);
    // Whether `target` has a live timer `key`.
    [[nodiscard]] bool isScheduled(const Ref* target, const std::string& key) const;

    // Calls `update` on every frame for `target`; a lower priority runs first.
    void scheduleUpdate(Ref* target, int priority, TimerCallback update, bool paused);
    // Stops the per-frame update of `target`; harmless when there is none.
    void unscheduleUpdate(Ref* target);

    // Removes every timer and the update of `target`.
    void unscheduleAll(Ref* target);
    // Removes every timer and update of every target.
    void unscheduleEverything();
    // Stops the clock of `target`'s timers and update until `resumeTarget`.
    void pauseTarget(Ref* target);
    // Lets `target`'s timers and update run again.
    void resumeTarget(Ref* target);
    // Whether `target` is paused (false for an unknown target).
    [[nodiscard]] bool isTargetPaused(const Ref* target) const;

private:
    struct Timer;
    struct Target;
    struct Update;

    Target& targetFor(Ref* target, bool paused);
    [[nodiscard]] Target* find(const Ref* target) const;
    void addTimer(Target& entry, Timer&& timer);
    void insertByPriority(std::unique_ptr<Update> update);
    void dropUpdate(Target& entry);
    void forget(Target& entry);
    void markStale(Target& entry);
    void runUpdates(float dt);
    void runTimers(float dt);
    // Drops dead timers and updates of the stale targets, and the targets left with neither.
    void sweep();
    // Closes the holes that dropped targets and updates left in their lists.
    void closeHoles();

    // In the order the targets were first scheduled; null where one was dropped.
    std::vector<std::unique_ptr<Target>> targets_;
    std::size_t targetHoles_ = 0;
    std::unordered_map<const Ref*, Target*> byTarget_;
    // By ascending priority; dead updates stay (skipped) until their holes are closed.
    std::vector<std::unique_ptr<Update>> updates_;
    std::size_t deadUpdates_ = 0;
    std::vector<std::unique_ptr<Update>> pendingUpdates_;
    // Targets with dead or pending timers, or possibly left empty, waiting for the sweep.
    std::vector<Target*> stale_;
    // Updates dropped during a pass, whose callbacks the sweep destroys.
    std::vector<Update*> dropped_;
    // Callbacks of dropped timers and updates, destroyed by the next sweep.
    std::vector<TimerCallback> doomed_;
    // What a sweep works through and lets go of (kept, so that sweeps do not allocate).
    std::vector<Target*> sweepList_;
    std::vector<TimerCallback> dying_;
    std::vector<std::unique_ptr<Target>> emptied_;
    bool updating_ = false;
    bool sweeping_ = false;
};

}  // namespace engine
