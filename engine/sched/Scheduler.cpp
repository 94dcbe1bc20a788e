/*
 * Runs per-frame updates and keyed timers while letting their callbacks change the schedule in
 * mid-pass. While `updating_` is set, additions wait in pending lists and removals only mark items
 * dead, since erasing could move or free the callback that is running. `sweep` then merges what is
 * pending, destroys dropped callbacks and releases empty targets. Released targets leave null
 * slots and dropped updates stay in place until `closeHoles` compacts both lists.
 */
#include "engine/sched/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {

// Absorbs the rounding of summed frame times, so 60 steps of 1/60 s make one second.
constexpr double kTimeEpsilon = 1e-4;

}  // namespace

// One keyed timer. `elapsed` runs from the last fire and includes any remainder carried over;
// `fired` also tells the first wait, which may use the delay, from the later ones.
struct Scheduler::Timer {
    std::string key;
    TimerCallback callback;
    TimerSpec spec;
    double elapsed = 0;
    unsigned fired = 0;
    bool dead = false;
};

// The timers and update of one target. Entries live on the heap, so the raw pointers in
// `byTarget_`, `stale_` and `Update::owner` hold when `targets_` grows or is compacted. `target`
// is null once `forget` has cut the entry off.
struct Scheduler::Target {
    Ref* target = nullptr;
    bool paused = false;
    // Whether the entry waits in `stale_` for the sweep.
    bool stale = false;
    // Its place in `targets_`.
    std::size_t slot = 0;
    // The live per-frame update, in `updates_` or `pendingUpdates_`.
    Update* update = nullptr;
    // A pass runs only `timers`; what is added meanwhile goes to `pending`, as growing `timers`
    // could move the timer being run.
    std::vector<Timer> timers;
    std::vector<Timer> pending;
};

// A dead update can stay in `updates_` after its target entry was freed, so `owner` may be
// followed only while `dead` is false.
struct Scheduler::Update {
    Target* owner = nullptr;
    int priority = 0;
    TimerCallback callback;
    bool dead = false;
    bool pending = false;
};

Scheduler::Scheduler() {
    targets_.reserve(256);
    updates_.reserve(256);
}

Scheduler::~Scheduler() = default;

Scheduler::Target* Scheduler::find(const Ref* target) const {
    auto found = byTarget_.find(target);
    return found == byTarget_.end() ? nullptr : found->second;
}

// `paused` counts only for a new entry; an existing one keeps its own state.
Scheduler::Target& Scheduler::targetFor(Ref* target, bool paused) {
    if (Target* existing = find(target)) return *existing;
    auto entry = std::make_unique<Target>();
    entry->target = target;
    entry->paused = paused;
    entry->slot = targets_.size();
    Target* raw = entry.get();
    targets_.push_back(std::move(entry));
    byTarget_.emplace(target, raw);
    return *raw;
}

void Scheduler::markStale(Target& entry) {
    if (entry.stale) return;
    entry.stale = true;
    stale_.push_back(&entry);
}

// Keeps at most one live timer per key across both lists. Outside a pass a replacement takes the
// old timer's place in the order, with its time and fire count back at zero.
void Scheduler::addTimer(Target& entry, Timer&& timer) {
    for (Timer& existing : entry.pending) {
        // A match here means that an older timer of this key is already dead, so `timers` need not
        // be searched.
        if (existing.key == timer.key) {
            existing = std::move(timer);
            return;
        }
    }
    for (Timer& existing : entry.timers) {
        if (existing.dead || existing.key != timer.key) continue;
        if (!updating_) {
            existing = std::move(timer);
            return;
        }
        existing.dead = true;
        markStale(entry);
    }
    if (updating_) {
        entry.pending.push_back(std::move(timer));
        markStale(entry);
    } else {
        entry.timers.push_back(std::move(timer));
    }
}

void Scheduler::schedule(Ref* target, const std::string& key, TimerCallback callback,
                         TimerSpec spec, bool paused) {
    if (!target || !callback) return;
    Timer timer;
    timer.key = key;
    timer.callback = std::move(callback);
    timer.spec = spec;
    if (timer.spec.times == 0) timer.spec.times = 1;
    addTimer(targetFor(target, paused), std::move(timer));
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    Target* entry = find(target);
    if (!entry) return;
    // Pending timers are not being run, so they can go at once; those in `timers` may be and are
    // only marked.
    std::erase_if(entry->pending, [&](const Timer& t) { return t.key == key; });
    for (Timer& timer : entry->timers) {
        if (timer.key == key) timer.dead = true;
    }
    markStale(*entry);
    if (!updating_) sweep();
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    const Target* entry = find(target);
    if (!entry) return false;
    auto matches = [&](const Timer& t) { return !t.dead && t.key == key; };
    return std::any_of(entry->timers.begin(), entry->timers.end(), matches) ||
           std::any_of(entry->pending.begin(), entry->pending.end(), matches);
}

void Scheduler::scheduleUpdate(Ref* target, int priority, TimerCallback update, bool paused) {
    if (!target || !update) return;
    Target& entry = targetFor(target, paused);
    // Dropped without a sweep, which would free an entry left with neither timers nor update.
    if (entry.update) dropUpdate(entry);
    auto item = std::make_unique<Update>();
    item->owner = &entry;
    item->priority = priority;
    item->callback = std::move(update);
    entry.update = item.get();
    if (updating_) {
        item->pending = true;
        pendingUpdates_.push_back(std::move(item));
        markStale(entry);
        return;
    }
    insertByPriority(std::move(item));
}

// Inserting priority 5 into 0, 5, 10 puts it between 5 and 10: `upper_bound` goes past equal
// values, which keeps ties in scheduling order.
void Scheduler::insertByPriority(std::unique_ptr<Update> update) {
    update->pending = false;
    auto after =
        std::upper_bound(updates_.begin(), updates_.end(), update->priority,
                         [](int p, const std::unique_ptr<Update>& u) { return p < u->priority; });
    updates_.insert(after, std::move(update));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    Target* entry = find(target);
    if (!entry || !entry->update) return;
    dropUpdate(*entry);
    if (!updating_) sweep();
}

void Scheduler::dropUpdate(Target& entry) {
    Update* update = entry.update;
    entry.update = nullptr;
    update->dead = true;
    // Only updates already in `updates_` leave something there to close up; a pending one that is
    // dead never gets in.
    if (!update->pending) ++deadUpdates_;
    // The callback may be the one running now: during a pass it is kept until the sweep.
    if (updating_) {
        dropped_.push_back(update);
    } else {
        doomed_.push_back(std::move(update->callback));
    }
    markStale(entry);
}

void Scheduler::unscheduleAll(Ref* target) {
    Target* entry = find(target);
    if (!entry) return;
    forget(*entry);
    if (!updating_) sweep();
}

void Scheduler::unscheduleEverything() {
    for (auto& entry : targets_) {
        // Skips null slots and entries that `forget` has already cut off.
        if (entry && entry->target) forget(*entry);
    }
    if (!updating_) sweep();
}

void Scheduler::forget(Target& entry) {
    entry.pending.clear();
    for (Timer& timer : entry.timers) timer.dead = true;
    if (entry.update) dropUpdate(entry);
    // Forget the target at once: it may be destroyed now, and a new object at the same address
    // must not inherit this entry (or its paused state) before the sweep.
    byTarget_.erase(entry.target);
    entry.target = nullptr;
    markStale(entry);
}

void Scheduler::pauseTarget(Ref* target) {
    if (Target* entry = find(target)) entry->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (Target* entry = find(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    const Target* entry = find(target);
    return entry && entry->paused;
}

void Scheduler::update(float dt) {
    // Must come before the pass, since `runTimers` dereferences each slot without a null test.
    closeHoles();
    updating_ = true;
    runUpdates(dt);
    runTimers(dt);
    updating_ = false;
    sweep();
}

void Scheduler::runUpdates(float dt) {
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Update& update = *updates_[i];
        if (!update.dead && !update.owner->paused) update.callback(dt);
    }
}

void Scheduler::runTimers(float dt) {
    // Targets added by callbacks lie beyond this count and wait for the next pass.
    const std::size_t targetCount = targets_.size();
    for (std::size_t t = 0; t < targetCount; ++t) {
        Target& entry = *targets_[t];
        const std::size_t timerCount = entry.timers.size();
        // `paused` is read again before each timer, so a callback that pauses its own target also
        // holds back the target's remaining timers in this pass.
        for (std::size_t i = 0; i < timerCount && !entry.paused; ++i) {
            Timer& timer = entry.timers[i];
            if (timer.dead) continue;
            timer.elapsed += dt;
            const bool first = timer.fired == 0;
            // A delay replaces the interval for the first fire; the two are not added.
            const double due =
                first && timer.spec.delay > 0 ? timer.spec.delay : timer.spec.interval;
            if (timer.elapsed + kTimeEpsilon < due) continue;
            const auto reported = static_cast<float>(timer.elapsed);
            double rest = timer.elapsed - due;
            // With an interval of 0.5, an elapsed 0.6 fires, reports 0.6 and carries 0.1 over,
            // which keeps the rate steady. An elapsed 1.3 leaves 0.8, not less than the interval,
            // so it is dropped: a long frame causes one fire, not a burst.
            timer.elapsed = rest > 0 && rest < timer.spec.interval ? rest : 0;
            if (++timer.fired >= timer.spec.times) {
                timer.dead = true;
                markStale(entry);
            }
            // Called once the timer's state is settled. On the last fire the timer is already
            // dead, so `isScheduled` is false inside the callback, and scheduling the key again
            // adds a fresh timer.
            timer.callback(reported);
        }
    }
}

void Scheduler::sweep() {
    // Destroying callbacks can run destructors that unschedule more; those only mark their
    // targets, and the loop below picks them up.
    if (sweeping_) return;
    sweeping_ = true;
    while (!stale_.empty() || !doomed_.empty() || !dropped_.empty() || !pendingUpdates_.empty()) {
        // Must precede the clearing of `pendingUpdates_`, which frees dropped updates that were
        // still pending.
        for (Update* update : dropped_) doomed_.push_back(std::move(update->callback));
        dropped_.clear();
        for (auto& update : pendingUpdates_) {
            if (!update->dead) insertByPriority(std::move(update));
        }
        pendingUpdates_.clear();
        // Swapped out so that targets marked from here on collect in `stale_` for another round.
        std::swap(stale_, sweepList_);
        for (Target* entry : sweepList_) {
            entry->stale = false;
            for (Timer& timer : entry->timers) {
                if (timer.dead) doomed_.push_back(std::move(timer.callback));
            }
            std::erase_if(entry->timers, [](const Timer& t) { return t.dead; });
            for (Timer& timer : entry->pending) entry->timers.push_back(std::move(timer));
            entry->pending.clear();
            if (!entry->timers.empty() || entry->update) continue;
            // A forgotten entry has a null target, which is never registered, so nothing is found
            // for it.
            auto found = byTarget_.find(entry->target);
            if (found != byTarget_.end() && found->second == entry) byTarget_.erase(found);
            // The slot is left null rather than erased, so the `slot` of the other entries stays
            // right.
            emptied_.push_back(std::move(targets_[entry->slot]));
            ++targetHoles_;
        }
        sweepList_.clear();
        // Callbacks die from a separate list, because their destructors may add to `doomed_` while
        // it would be being cleared. By now the entries are consistent again for such calls.
        std::swap(doomed_, dying_);
        dying_.clear();
        emptied_.clear();
    }
    sweeping_ = false;
    // Outside a pass, holes are closed once they are the greater part, so that a teardown of
    // many targets closes them a few times rather than once per target.
    if (targetHoles_ * 2 > targets_.size() || deadUpdates_ * 2 > updates_.size()) closeHoles();
}

// Must not run during a pass, which walks both lists by index. `sweep` calls it when over half a
// list is holes: with 10 target slots, at the sixth. Order is kept, and `slot` is renumbered
// because `sweep` finds entries by it.
void Scheduler::closeHoles() {
    if (targetHoles_ > 0) {
        std::erase(targets_, nullptr);
        for (std::size_t i = 0; i < targets_.size(); ++i) targets_[i]->slot = i;
        targetHoles_ = 0;
    }
    if (deadUpdates_ > 0) {
        std::erase_if(updates_, [](const std::unique_ptr<Update>& u) { return u->dead; });
        deadUpdates_ = 0;
    }
}

}  // namespace engine
