#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpResponse;

// One request for the HTTP client.
struct HttpRequest {
    // HTTP verbs the client speaks.
    enum class Method { Get, Post };

    // Address of the resource, "http://" or "https://" only.
    std::string url;
    // GET unless a body is to be posted.
    Method method = Method::Get;
    // Extra header lines, each "Name: value".
    std::vector<std::string> headers;
    // Body sent with a POST.
    std::string body;
    // Handed back unchanged in the response.
    std::string tag;
    // Called on the worker thread when the transfer ends, however it ends, before `callback` is
    // queued: slow work on the answer, such as parsing a large body, belongs here rather than on
    // the main thread. May be empty.
    std::function<void(const HttpResponse&)> onWorker;
    // Called on the main thread when the transfer ends, however it ends.
    std::function<void(const HttpResponse&)> callback;
};

// The outcome of one request.
struct HttpResponse {
    // True when the transfer completed with a 2xx status.
    bool succeeded = false;
    // HTTP status, 0 when no answer arrived.
    long statusCode = 0;
    // What the server answered, also with an error status; empty when the transfer failed.
    std::string body;
    // The request's tag.
    std::string tag;
    // Why the request did not succeed; empty on success.
    std::string error;

    // Field-by-field comparison, for tests.
    bool operator==(const HttpResponse&) const = default;
};

// Sends requests one after another on a worker thread of its own and hands each response to
// the main thread through MainThreadQueue, so callbacks run between frames.
class HttpClient {
public:
    // The largest answer taken: a transfer whose body would grow past it is aborted and fails,
    // so a broken or hostile server cannot fill the memory.
    static constexpr size_t kMaxBodyBytes = 1 << 20;

    // The process-wide client; its worker starts with the first request.
    static HttpClient& getInstance();

    // Queues `request`; its callback gets the response on the main thread. Safe from any thread.
    void send(HttpRequest request);
    // Longest time one transfer may take, connecting included (30 s unless changed).
    void setTimeout(std::chrono::milliseconds timeout);

private:
    HttpClient();
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<HttpRequest> queue_;
    std::chrono::milliseconds timeout_{30000};
    std::thread worker_;
};

}  // namespace engine
