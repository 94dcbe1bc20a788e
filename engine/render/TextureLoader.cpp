#include "engine/render/TextureLoader.h"

#include "engine/services/FileUtils.h"
#include "engine/services/MainThreadQueue.h"

namespace engine {

TextureLoader::TextureLoader(Delivery deliver) : deliver_(std::move(deliver)) {}

TextureLoader::~TextureLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    idle_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void TextureLoader::request(uint64_t ticket, const std::string& fullPath) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({ticket, fullPath});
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
        auto bytes = FileUtils::getInstance().getDataFromFile(job.fullPath);
        auto image = std::make_shared<Image>(Image::fromEncoded(bytes, job.fullPath));
        MainThreadQueue::instance().post([deliver = deliver_, ticket = job.ticket, image] {
            deliver(ticket, std::move(*image));
        });
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --inFlight_;
        }
        idle_.notify_all();
    }
}

void TextureLoader::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return inFlight_ == 0 || stopping_; });
}

}  // namespace engine
