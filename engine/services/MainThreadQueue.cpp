/*
 * Collects work under a mutex and runs it in batches outside the lock.
 */
#include "engine/services/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue* queue = new MainThreadQueue();
    return *queue;
}

void MainThreadQueue::post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.push_back(std::move(work));
}

void MainThreadQueue::drain() {
    if (draining_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queued_.empty()) return;
        // After the swap, post fills the other vector, so running work can post without
        // deadlocking or invalidating the loop below.
        running_.swap(queued_);
    }
    draining_ = true;
    for (std::function<void()>& work : running_) work();
    running_.clear();
    draining_ = false;
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queued_.size();
}

}  // namespace engine
