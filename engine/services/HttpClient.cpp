#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/services/MainThreadQueue.h"

namespace engine {
namespace {

// The body received so far, and whether the answer went past the limit.
struct BodySink {
    std::string* body;
    bool tooLarge = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* sink) {
    auto* into = static_cast<BodySink*>(sink);
    const size_t bytes = size * count;
    if (bytes > HttpClient::kMaxBodyBytes - into->body->size()) {
        into->tooLarge = true;
        return 0;  // any other count than the one given aborts the transfer
    }
    into->body->append(data, bytes);
    return bytes;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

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
    static HttpClient* client = new HttpClient();
    return *client;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

void HttpClient::send(HttpRequest request) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(request));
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
            timeout = timeout_;
        }
        HttpResponse response = perform(request, timeout);
        if (request.onWorker) request.onWorker(response);
        deliver(std::move(request.callback), std::move(response), std::move(request.url));
    }
}

HttpResponse HttpClient::perform(const HttpRequest& request,
                                 std::chrono::milliseconds timeout) const {
    HttpResponse response;
    response.tag = request.tag;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) {
        response.error = "cannot create a transfer";
        return response;
    }
    std::unique_ptr<curl_slist, HeaderListDeleter> headers;
    for (const std::string& line : request.headers) {
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (grown) {
            headers.release();
            headers.reset(grown);
        }
    }
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    BodySink sink{&response.body};
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    // An answer that announces its size is refused before any of it is read.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
    }
    CURLcode result = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.statusCode);
    if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the answer is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        response.body.clear();
    } else if (result != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl_easy_strerror(result);
        response.body.clear();
    } else if (response.statusCode < 200 || response.statusCode > 299) {
        response.error = "HTTP status " + std::to_string(response.statusCode);
    } else {
        response.succeeded = true;
    }
    return response;
}

}  // namespace engine
