#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/render/Image.h"

namespace engine {

// One loader thread that decodes picture files strictly in the order they were asked for and
// hands each decoded image to the main thread through MainThreadQueue.
class TextureLoader {
public:
    // Receives the decoded image (empty on failure) on the main thread.
    using Delivery = std::function<void(uint64_t ticket, Image image)>;

    // `deliver` is called on the main thread for every finished request, in request order.
    explicit TextureLoader(Delivery deliver);
    ~TextureLoader();
    TextureLoader(const TextureLoader&) = delete;
    TextureLoader& operator=(const TextureLoader&) = delete;

    // Queues the file at `fullPath` under `ticket`; starts the thread on first use.
    void request(uint64_t ticket, const std::string& fullPath);
    // Blocks until every queued file is decoded and its delivery posted to the main thread, so
    // that fast-forwarded runs (tests, scripted replays) see loads finish at the next frame.
    void waitUntilIdle();

private:
    struct Job {
        uint64_t ticket;
        std::string fullPath;
    };
    void run();

    Delivery deliver_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    // Requests queued or being decoded.
    std::size_t inFlight_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
