/*
 * Keeps one flat list of registrations, in the order they were made, and calls the matching ones
 * when a name is posted. Entries are held by shared pointers, so a post can go on reading an entry
 * that a handler has just erased. Removal therefore takes two steps, clearing the entry's active
 * flag and erasing it from the list. Nothing here locks, so the calls belong on one thread.
 */
#include "engine/services/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    // Allocated once and never deleted, so objects destroyed while the process exits can still
    // unregister themselves.
    static NotificationCenter* centre = new NotificationCenter();
    return *centre;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Handler handler) {
    bool known = std::any_of(observers_.begin(), observers_.end(), [&](const auto& observer) {
        return observer->target == target && observer->name == name;
    });
    // An empty handler is dropped as well, since calling an empty std::function throws.
    if (known || !handler) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(handler)}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& observer) {
        bool match = observer->target == target && observer->name == name;
        // A post under way may still hold this entry in its snapshot, where erasing it from the
        // list has no effect; the flag is what stops the call.
        if (match) observer->active = false;
        return match;
    });
}

int NotificationCenter::removeAllObservers(const void* target) {
    return static_cast<int>(
        std::erase_if(observers_, [&](const std::shared_ptr<Observer>& observer) {
            bool match = observer->target == target;
            if (match) observer->active = false;
            return match;
        }));
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // A snapshot, so that observers can change the registrations while they are called; the
    // shared entries tell whether one was removed in the meantime.
    std::vector<std::shared_ptr<Observer>> called;
    for (const std::shared_ptr<Observer>& observer : observers_) {
        if (observer->name == name) called.push_back(observer);
    }
    for (const std::shared_ptr<Observer>& observer : called) {
        // Tested right before the call, as an earlier handler in this loop may have removed this
        // observer.
        if (observer->active) observer->handler(object);
    }
}

int NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<int>(
        std::count_if(observers_.begin(), observers_.end(),
                      [&](const auto& observer) { return observer->name == name; }));
}

}  // namespace engine
