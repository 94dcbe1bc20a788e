#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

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
    // The picture of the file `fullPath` decoded (empty, and logged, when it cannot be).
    [[nodiscard]] static Image decodeFile(const std::string& fullPath);
    // The image of `ticket` at once, for a picture needed now: decoded on the calling thread
    // when the loader has not begun it, else awaited or taken from the loader. Its delivery then
    // does not come.
    [[nodiscard]] Image take(uint64_t ticket);
    // Blocks until every queued file is decoded and its delivery posted to the main thread, so
    // that fast-forwarded runs (tests, scripted replays) see loads finish at the next frame.
    void waitUntilIdle();

private:
    struct Job {
        uint64_t ticket;
        std::string fullPath;
    };
    // Decoded images not yet delivered; shared with the deliveries posted to the main thread.
    struct Finished {
        std::mutex mutex;
        std::condition_variable added;
        std::unordered_map<uint64_t, Image> images;
    };
    void run();
    // Decodes one file and posts its delivery.
    void decode(const Job& job);

    Delivery deliver_;
    std::shared_ptr<Finished> finished_ = std::make_shared<Finished>();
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
