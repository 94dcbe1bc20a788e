#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace engine {

// An ordered list of event handlers that may be added and removed while it is being walked.
// Lower priorities come first; among equal priorities the latest added comes first, since it is
// usually the one drawn on top. A handler removed during a walk is skipped at once; one added
// during a walk joins when the outermost walk ends. A handler that is also a `Ref` is retained
// while listed, so it survives removing itself from inside its own callback.
template <typename Handler, typename Extra>
class HandlerList {
public:
    // One listed handler with its priority and the per-handler state of its dispatcher.
    struct Entry {
        Handler* handler = nullptr;
        int priority = 0;
        Extra extra{};
        RefPtr<Ref> keepAlive;
        bool removed = false;
    };

    // Lists `handler`; false (and nothing changes) when it is already listed.
    bool add(Handler* handler, int priority, Extra extra = {}) {
        if (!handler || contains(handler)) return false;
        Entry entry{handler, priority, std::move(extra), RefPtr<Ref>(dynamic_cast<Ref*>(handler))};
        if (walking_ > 0) {
            pending_.push_back(std::move(entry));
        } else {
            insertSorted(std::move(entry));
        }
        return true;
    }

    // Unlists `handler`; false when it was not listed.
    bool remove(const Handler* handler) {
        auto pending = std::find_if(pending_.begin(), pending_.end(),
                                    [&](const Entry& e) { return e.handler == handler; });
        if (pending != pending_.end()) {
            pending_.erase(pending);
            return true;
        }
        Entry* entry = find(handler);
        if (!entry) return false;
        entry->removed = true;
        if (walking_ == 0) settle();
        return true;
    }

    // Unlists every handler.
    void clear() {
        pending_.clear();
        for (Entry& entry : entries_) entry.removed = true;
        if (walking_ == 0) settle();
    }

    // Whether `handler` is listed (or will be once the current walk ends).
    [[nodiscard]] bool contains(const Handler* handler) const {
        return findIn(entries_, handler) || findIn(pending_, handler);
    }

    // The live entry of `handler`, or null.
    [[nodiscard]] Entry* find(const Handler* handler) {
        return const_cast<Entry*>(findIn(entries_, handler));
    }

    // Number of live handlers, pending ones included.
    [[nodiscard]] std::size_t size() const {
        return pending_.size() + std::count_if(entries_.begin(), entries_.end(),
                                               [](const Entry& e) { return !e.removed; });
    }

    // Calls `visit(entry)` for every live entry in order. `visit` must check `entry.removed`
    // after each call into the handler, since the handler may have removed itself.
    template <typename Visit>
    void forEach(Visit&& visit) {
        ++walking_;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].removed) continue;
            RefPtr<Ref> guard = entries_[i].keepAlive;
            visit(entries_[i]);
        }
        if (--walking_ == 0) settle();
    }

private:
    static const Entry* findIn(const std::vector<Entry>& list, const Handler* handler) {
        for (const Entry& entry : list) {
            if (entry.handler == handler && !entry.removed) return &entry;
        }
        return nullptr;
    }

    void insertSorted(Entry entry) {
        auto at = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.priority >= entry.priority; });
        entries_.insert(at, std::move(entry));
    }

    // Applies what happened during walks: drops removed entries, then joins pending ones.
    void settle() {
        std::vector<Entry> dropped;
        for (Entry& entry : entries_) {
            if (entry.removed) dropped.push_back(std::move(entry));
        }
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        std::vector<Entry> joining;
        joining.swap(pending_);
        for (Entry& entry : joining) insertSorted(std::move(entry));
        // `dropped` releases the handlers last, after the lists are consistent again.
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    int walking_ = 0;
};

}  // namespace engine
