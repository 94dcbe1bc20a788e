#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread by other threads (texture loader, HTTP worker). The director
// drains it once per frame, before the scheduler runs, so completions see a consistent tree.
class MainThreadQueue {
public:
    // The process-wide queue.
    static MainThreadQueue& instance();

    // Queues `work` to run on the main thread at the next drain; safe from any thread.
    void post(std::function<void()> work);
    // Runs, in posting order, the work queued before this call. Work posted while draining
    // waits for the next drain, so a completion that posts again cannot stall the frame.
    // A drain called from inside queued work does nothing. Main thread only.
    void drain();
    // Number of queued items not yet run.
    [[nodiscard]] std::size_t pending() const;

private:
    MainThreadQueue() = default;

    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queued_;
    // Swapped with `queued_` on drain; keeps its capacity so steady frames do not allocate.
    std::vector<std::function<void()>> running_;
    bool draining_ = false;
};

}  // namespace engine
