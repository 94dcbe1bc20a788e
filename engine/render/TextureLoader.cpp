/*
 * Decodes picture files on one thread, started by the first request, and passes each image to the
 * main thread. A job moves from `jobs_` into the shared `finished_` map, from which a posted
 * closure takes it and calls the delivery. `take` can step in at either stage, and whoever removes
 * the entry has the image. `mutex_` guards the queue, the count and the stop flag, the other mutex
 * guards the images, and the two are not held together.
 */
#include "engine/render/TextureLoader.h"

#include <algorithm>

#include "engine/services/FileUtils.h"
#include "engine/services/MainThreadQueue.h"

namespace engine {
namespace {

// A browser build without shared memory has no threads: there every request is decoded when it
// is made, and its delivery still comes through the main-thread queue at the next frame, in
// request order, as from the loader thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif

}  // namespace

TextureLoader::TextureLoader(Delivery deliver) : deliver_(std::move(deliver)) {}

TextureLoader::~TextureLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the loader thread cannot miss it between testing its condition
        // and going to sleep.
        stopping_ = true;
    }
    wake_.notify_one();
    idle_.notify_all();
    // Waits for the file being decoded, if there is one; jobs still queued are dropped. A loader
    // that was never asked for anything has no thread to join.
    if (thread_.joinable()) thread_.join();
}

void TextureLoader::request(uint64_t ticket, const std::string& fullPath) {
    if constexpr (!kHasThreads) {
        decode({ticket, fullPath});
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({ticket, fullPath});
        // Counted from queueing on, so `waitUntilIdle` does not see zero while a job is out of the
        // queue but still being decoded.
        ++inFlight_;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void TextureLoader::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without `mutex_`, so `request` and `take` need not wait for a file. The count goes
        // down only after the delivery is posted.
        decode(job);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --inFlight_;
        }
        idle_.notify_all();
    }
}

Image TextureLoader::decodeFile(const std::string& fullPath) {
    return Image::fromEncoded(FileUtils::getInstance().getDataFromFile(fullPath), fullPath);
}

void TextureLoader::decode(const Job& job) {
    Image image = decodeFile(job.fullPath);
    {
        std::lock_guard<std::mutex> lock(finished_->mutex);
        finished_->images.emplace(job.ticket, std::move(image));
    }
    finished_->added.notify_all();
    // The closure holds its own copies of the map pointer and the callback, not `this`, so running
    // it does not touch the loader object.
    MainThreadQueue::instance().post(
        [finished = finished_, deliver = deliver_, ticket = job.ticket] {
            Image decoded;
            {
                std::lock_guard<std::mutex> lock(finished->mutex);
                auto found = finished->images.find(ticket);
                // Taken by the main thread meanwhile.
                if (found == finished->images.end()) return;
                decoded = std::move(found->second);
                finished->images.erase(found);
            }
            deliver(ticket, std::move(decoded));
        });
}

Image TextureLoader::take(uint64_t ticket) {
    std::string notBegun;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto job = std::find_if(jobs_.begin(), jobs_.end(),
                                [ticket](const Job& j) { return j.ticket == ticket; });
        if (job != jobs_.end()) {
            notBegun = std::move(job->fullPath);
            jobs_.erase(job);
            // A job taken out here never reaches `run`, which would otherwise have counted it
            // down.
            --inFlight_;
        }
    }
    if (!notBegun.empty()) {
        idle_.notify_all();
        return decodeFile(notBegun);
    }
    // The job has already been begun, so its image is in the map or on its way there. The ticket
    // must be one that was requested and neither delivered nor taken before, else this wait has
    // nothing to end it.
    std::unique_lock<std::mutex> lock(finished_->mutex);
    finished_->added.wait(lock, [&] { return finished_->images.count(ticket) > 0; });
    auto found = finished_->images.find(ticket);
    Image image = std::move(found->second);
    finished_->images.erase(found);
    return image;
}

void TextureLoader::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return inFlight_ == 0 || stopping_; });
}

}  // namespace engine
