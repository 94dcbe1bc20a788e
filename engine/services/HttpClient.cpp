/*
 * Queues requests under a mutex and runs them one at a time on a single worker thread. For each
 * one the worker performs the transfer, calls onWorker, then posts the callback to the main
 * thread's queue.
 */
#include "engine/services/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/services/HttpTransfer.h"
#include "engine/services/MainThreadQueue.h"

namespace engine {
namespace {

// Runs the caller's callback on the main thread; an unsuccessful response is logged there too.
void deliver(std::function<void(const HttpResponse&)> callback, HttpResponse response,
             std::string url) {
    MainThreadQueue::instance().post(
        [callback = std::move(callback), response = std::move(response), url = std::move(url)] {
            if (!response.succeeded) {
                Log::write("HttpClient: %s failed: %s", url.c_str(), response.error.c_str());
            }
            if (callback) callback(response);
        });
}

}  // namespace

HttpClient& HttpClient::getInstance() {
    // Destroying a joinable std::thread terminates the program, and this worker never returns.
    static HttpClient* client = new HttpClient();
    return *client;
}

HttpClient::HttpClient() = default;

void HttpClient::send(HttpRequest request) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(request));
    // Tested under the lock, so two simultaneous senders cannot both start a worker.
    if (!worker_.joinable()) worker_ = std::thread(&HttpClient::run, this);
    wake_.notify_one();
}

void HttpClient::setTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard<std::mutex> lock(mutex_);
    timeout_ = timeout;
}

// The worker lives as long as the process; the client is never destroyed.
void HttpClient::run() {
    for (;;) {
        HttpRequest request;
        std::chrono::milliseconds timeout;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return !queue_.empty(); });
            request = std::move(queue_.front());
            queue_.pop_front();
            // Copied with the request, so a later setTimeout affects only transfers not yet taken
            // from the queue.
            timeout = timeout_;
        }
        HttpResponse response = performTransfer(request, timeout);
        // Runs before the moves below, while the response is still intact.
        if (request.onWorker) request.onWorker(response);
        deliver(std::move(request.callback), std::move(response), std::move(request.url));
    }
}

}  // namespace engine
