#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Posted after the drawing surface was re-created and the textures were loaded again.
inline constexpr const char* kEventComeToForeground = "event_come_to_foreground";

// Delivers named notifications to the observers registered for them, on the main thread.
// Observers may add or remove observers (themselves included) while a notification is posted.
class NotificationCenter {
public:
    // What an observer runs; it receives the object posted with the notification.
    using Handler = std::function<void(Ref* object)>;

    // The process-wide centre.
    static NotificationCenter& getInstance();

    // Registers `handler` of `target` for notifications called `name`. A target registers once
    // per name: a second registration for the same pair is ignored.
    void addObserver(const void* target, const std::string& name, Handler handler);
    // Unregisters `target` from `name`; it is not called again, even by a post under way.
    void removeObserver(const void* target, const std::string& name);
    // Unregisters `target` from every name; returns how many registrations it had.
    int removeAllObservers(const void* target);
    // Calls, in registration order, every observer of `name` registered when the post began.
    void postNotification(const std::string& name, Ref* object = nullptr);
    // Number of observers registered for `name`.
    [[nodiscard]] int observerCount(const std::string& name) const;

private:
    struct Observer {
        const void* target;
        std::string name;
        Handler handler;
        bool active = true;
    };

    NotificationCenter() = default;
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
