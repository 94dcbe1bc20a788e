#include "engine/sched/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {

// Absorbs the rounding of summed frame times, so 60 steps of 1/60 s make one second.
constexpr double kTimeEpsilon = 1e-4;

}  // namespace

struct Scheduler::Timer {
    std::string key;
    TimerCallback callback;
    TimerSpec spec;
    double elapsed = 0;
    unsigned fired = 0;
    bool dead = false;
};

struct Scheduler::Target {
    Ref* target = nullptr;
    bool paused = false;
    bool hasUpdate = false;
    std::vector<Timer> timers;
    std::vector<Timer> pending;
};

struct Scheduler::Update {
    Target* owner = nullptr;
    int priority = 0;
    TimerCallback callback;
    bool dead = false;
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

Scheduler::Target& Scheduler::targetFor(Ref* target, bool paused) {
    if (Target* existing = find(target)) return *existing;
    auto entry = std::make_unique<Target>();
    entry->target = target;
    entry->paused = paused;
    Target* raw = entry.get();
    targets_.push_back(std::move(entry));
    byTarget_.emplace(target, raw);
    return *raw;
}

void Scheduler::addTimer(Target& entry, Timer&& timer) {
    for (Timer& existing : entry.pending) {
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
        dirty_ = true;
    }
    if (updating_) {
        entry.pending.push_back(std::move(timer));
        dirty_ = true;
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
    std::erase_if(entry->pending, [&](const Timer& t) { return t.key == key; });
    for (Timer& timer : entry->timers) {
        if (timer.key == key) timer.dead = true;
    }
    dirty_ = true;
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
    if (entry.hasUpdate) dropUpdate(entry);
    entry.hasUpdate = true;
    Update item{&entry, priority, std::move(update), false};
    if (updating_) {
        pendingUpdates_.push_back(std::move(item));
        dirty_ = true;
        return;
    }
    insertByPriority(std::move(item));
}

void Scheduler::insertByPriority(Update&& update) {
    auto after = std::upper_bound(updates_.begin(), updates_.end(), update.priority,
                                  [](int p, const Update& u) { return p < u.priority; });
    updates_.insert(after, std::move(update));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    Target* entry = find(target);
    if (!entry || !entry->hasUpdate) return;
    dropUpdate(*entry);
    if (!updating_) sweep();
}

void Scheduler::dropUpdate(Target& entry) {
    entry.hasUpdate = false;
    std::erase_if(pendingUpdates_, [&](const Update& u) { return u.owner == &entry; });
    for (Update& update : updates_) {
        if (update.owner == &entry) update.dead = true;
    }
    dirty_ = true;
}

void Scheduler::unscheduleAll(Ref* target) {
    Target* entry = find(target);
    if (!entry) return;
    forget(*entry);
    if (!updating_) sweep();
}

void Scheduler::unscheduleEverything() {
    for (auto& entry : targets_) {
        if (entry->target) forget(*entry);
    }
    if (!updating_) sweep();
}

void Scheduler::forget(Target& entry) {
    entry.pending.clear();
    for (Timer& timer : entry.timers) timer.dead = true;
    if (entry.hasUpdate) dropUpdate(entry);
    // Forget the target at once: it may be destroyed now, and a new object at the same address
    // must not inherit this entry (or its paused state) before the sweep.
    byTarget_.erase(entry.target);
    entry.target = nullptr;
    dirty_ = true;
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
    updating_ = true;
    runUpdates(dt);
    runTimers(dt);
    updating_ = false;
    if (dirty_) sweep();
}

void Scheduler::runUpdates(float dt) {
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Update& update = updates_[i];
        if (!update.dead && !update.owner->paused) update.callback(dt);
    }
}

void Scheduler::runTimers(float dt) {
    const std::size_t targetCount = targets_.size();
    for (std::size_t t = 0; t < targetCount; ++t) {
        Target& entry = *targets_[t];
        const std::size_t timerCount = entry.timers.size();
        for (std::size_t i = 0; i < timerCount && !entry.paused; ++i) {
            Timer& timer = entry.timers[i];
            if (timer.dead) continue;
            timer.elapsed += dt;
            const bool first = timer.fired == 0;
            const double due =
                first && timer.spec.delay > 0 ? timer.spec.delay : timer.spec.interval;
            if (timer.elapsed + kTimeEpsilon < due) continue;
            const auto reported = static_cast<float>(timer.elapsed);
            double rest = timer.elapsed - due;
            timer.elapsed = rest > 0 && rest < timer.spec.interval ? rest : 0;
            if (++timer.fired >= timer.spec.times) {
                timer.dead = true;
                dirty_ = true;
            }
            timer.callback(reported);
        }
    }
}

void Scheduler::sweep() {
    dirty_ = false;
    std::erase_if(updates_, [](const Update& u) { return u.dead; });
    for (Update& update : pendingUpdates_) insertByPriority(std::move(update));
    pendingUpdates_.clear();
    for (auto& entry : targets_) {
        std::erase_if(entry->timers, [](const Timer& t) { return t.dead; });
        for (Timer& timer : entry->pending) entry->timers.push_back(std::move(timer));
        entry->pending.clear();
    }
    std::erase_if(targets_, [this](const std::unique_ptr<Target>& entry) {
        if (!entry->timers.empty() || entry->hasUpdate) return false;
        auto found = byTarget_.find(entry->target);
        if (found != byTarget_.end() && found->second == entry.get()) byTarget_.erase(found);
        return true;
    });
}

}  // namespace engine
