/*
 * Sends real HTTP requests to a small server inside the test process and checks the responses,
 * including failed ones. The transfer runs on a worker thread, which posts the callback to the
 * main-thread queue; the test thread plays the main thread and must drain that queue, or no
 * callback ever runs. Helpers drain and wait with a time limit. The last test needs no server and
 * asks a curl library object directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/CurlLibrary.h"
#include "engine/services/HttpClient.h"
#include "engine/services/MainThreadQueue.h"

namespace engine {

// Shows a response in failure messages.
void PrintTo(const HttpResponse& response, std::ostream* out) {
    *out << "{succeeded " << response.succeeded << ", status " << response.statusCode << ", body \""
         << response.body << "\", tag \"" << response.tag << "\", error \"" << response.error
         << "\"}";
}

namespace {

using namespace std::chrono_literals;

// A real HTTP server on 127.0.0.1 with an echo route, a missing route and a route that answers
// only when the test lets it.
class LocalServer {
public:
    LocalServer() {
        server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            // Returns the probe header and the body with a bar between them, so a request without
            // the header comes back as "|body".
            response.set_content(request.get_header_value("X-Probe") + "|" + request.body,
                                 "text/plain");
        });
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        // Answers as long as the client reads, never ending, as a broken server can.
        server_.Get("/endless", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain",
                                                  [](size_t, httplib::DataSink& sink) {
                                                      // The provider is called again after each chunk and
                                                      // never reports an end, so only the client can stop
                                                      // it.
                                                      const std::string chunk(64 * 1024, 'x');
                                                      return sink.write(chunk.data(), chunk.size());
                                                  });
        });
        // Announces, and sends, a body one byte over the client's limit.
        server_.Get("/over", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(HttpClient::kMaxBodyBytes + 1, 'x'), "text/plain");
        });
        // Streams, without announcing its size, a body of exactly the limit.
        server_.Get("/limit", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "text/plain", [](size_t offset, httplib::DataSink& sink) {
                    // The offset counts the bytes sent so far. Four quarter chunks bring it to the
                    // limit, and the fifth call ends the body.
                    if (offset >= HttpClient::kMaxBodyBytes) {
                        sink.done();
                        return true;
                    }
                    const std::string chunk(HttpClient::kMaxBodyBytes / 4, 'y');
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        server_.Get("/held", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock<std::mutex> lock(mutex_);
            // Waits for the destructor's release, with 10 s as the upper limit.
            released_.wait_for(lock, 10s, [this] { return release_; });
            response.set_content("late", "text/plain");
        });
        // The port is chosen before the thread starts, so url() is right as soon as the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LocalServer() {
        {
            // A handler may still be waiting in the held route. It has to be released before the
            // join, which could otherwise take until that wait runs out. The flag is set under the
            // lock so that the handler cannot miss the change between its check and its wait.
            std::lock_guard<std::mutex> lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// Runs `step` until `done` holds or ten seconds pass.
template <typename Done, typename Step>
bool waitUntil(Done done, Step step) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        step();
        std::this_thread::sleep_for(2ms);
    }
    // Asked once more, so that a result from the last step counts even if the deadline has passed.
    return done();
}

// Drains the main-thread queue until `done` holds or ten seconds pass.
template <typename Done>
bool pumpUntil(Done done) {
    return waitUntil(done, [] { MainThreadQueue::instance().drain(); });
}

class HttpClientTest : public ::testing::Test {
protected:
    // The client is shared and one test shortens the timeout, so it is set anew each time. 5 s is
    // less than the 10 s the helpers wait, so a transfer that times out still delivers its failed
    // response.
    void SetUp() override { HttpClient::getInstance().setTimeout(5s); }

    // Sends `request` and waits for its response on this thread.
    std::optional<HttpResponse> exchange(HttpRequest request) {
        // Stays empty if no callback came in time, so callers assert on it before they read the
        // response.
        std::optional<HttpResponse> received;
        std::thread::id mainThread = std::this_thread::get_id();
        // Runs inside the drain below, on this same thread, so the plain local variable needs no
        // lock.
        request.callback = [&, mainThread](const HttpResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            received = response;
        };
        HttpClient::getInstance().send(std::move(request));
        EXPECT_TRUE(pumpUntil([&] { return received.has_value(); }));
        return received;
    }

    LocalServer server;
};

TEST_F(HttpClientTest, PostSendsBodyAndHeadersAndDeliversTheAnswer) {
    HttpRequest request;
    request.url = server.url("/echo");
    request.method = HttpRequest::Method::Post;
    request.headers = {"X-Probe: probe-value"};
    request.body = "name=abcde&level=2&coin=120";
    request.tag = "save";
    std::optional<HttpResponse> response = exchange(std::move(request));
    ASSERT_TRUE(response);
    EXPECT_EQ(*response,
              (HttpResponse{true, 200, "probe-value|name=abcde&level=2&coin=120", "save", ""}));
}

TEST_F(HttpClientTest, CallbackWaitsForTheMainThreadDrain) {
    bool called = false;
    HttpRequest request;
    request.url = server.url("/hello");
    request.callback = [&](const HttpResponse&) { called = true; };
    HttpClient::getInstance().send(std::move(request));
    // Waits without draining, so the finished response stays in the queue and the callback must
    // not have run.
    ASSERT_TRUE(waitUntil([] { return MainThreadQueue::instance().pending() > 0; }, [] {}));
    EXPECT_FALSE(called);
    MainThreadQueue::instance().drain();
    EXPECT_TRUE(called);
}

TEST_F(HttpClientTest, CompletionArrivesInADirectorFrameEvenWhilePaused) {
    Director& director = Director::getInstance();
    director.reset();
    director.pause();
    std::optional<uint64_t> deliveredInFrame;
    HttpRequest request;
    request.url = server.url("/hello");
    request.callback = [&](const HttpResponse&) { deliveredInFrame = director.getTotalFrames(); };
    HttpClient::getInstance().send(std::move(request));
    // The number of the first frame that can deliver the callback, taken before any frame is
    // stepped. The counter read in the callback already includes the running frame.
    const uint64_t firstFrame = director.getTotalFrames() + 1;
    EXPECT_TRUE(
        waitUntil([&] { return deliveredInFrame.has_value(); }, [&] { director.stepFrame(); }));
    EXPECT_GE(deliveredInFrame.value_or(0), firstFrame);
    // Undoes the pause on the shared director for the tests that follow.
    director.reset();
}

TEST_F(HttpClientTest, ErrorStatusIsUnsuccessfulAndKeepsTheBody) {
    Log::clear();
    HttpRequest request;
    request.url = server.url("/missing");
    std::optional<HttpResponse> response = exchange(std::move(request));
    ASSERT_TRUE(response);
    // The transfer itself went through, so status and body are kept, but a 404 still counts as a
    // failure with its own error text.
    EXPECT_EQ(*response, (HttpResponse{false, 404, "no such page", "", "HTTP status 404"}));
    EXPECT_TRUE(Log::contains("/missing failed: HTTP status 404"));
}

// A port that was free a moment ago: nothing listens there.
std::string closedPortUrl() {
    httplib::Server probe;
    int port = probe.bind_to_any_port("127.0.0.1");
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

TEST_F(HttpClientTest, FailedTransfersAreUnsuccessfulResponses) {
    // Far shorter than the held route's wait, so that request ends by timeout.
    HttpClient::getInstance().setTimeout(300ms);
    // One kind of failure each: no listener, no answer in time, a scheme other than HTTP, and text
    // that is no address.
    const std::vector<std::string> urls = {closedPortUrl(), server.url("/held"),
                                           "file:///etc/hostname", "not a url"};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        HttpRequest request;
        request.url = url;
        request.tag = "failing";
        auto started = std::chrono::steady_clock::now();
        std::optional<HttpResponse> response = exchange(std::move(request));
        ASSERT_TRUE(response);
        EXPECT_NE(response->error, "");
        // The error wording differs from case to case, so it is compared with itself and only
        // checked above for not being empty. Status 0 means that no HTTP answer arrived, and the
        // tag comes back even so.
        EXPECT_EQ(*response, (HttpResponse{false, 0, "", "failing", response->error}));
        // Well below the 5 s set for other tests, so a client that ignored the shorter timeout
        // would fail here on the held route.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    }
}

TEST_F(HttpClientTest, AnAnswerPastTheBodyLimitIsAbortedAndFails) {
    // The first route never tells a size, so the excess shows only while reading; the second
    // announces 1048577 bytes, one too many. Both must end with the same error and none of the
    // body.
    for (const char* path : {"/endless", "/over"}) {
        SCOPED_TRACE(path);
        HttpRequest request;
        request.url = server.url(path);
        std::optional<HttpResponse> response = exchange(std::move(request));
        ASSERT_TRUE(response);
        EXPECT_FALSE(response->succeeded);
        EXPECT_EQ(response->body.size(), 0u);
        EXPECT_EQ(response->error, "the answer is larger than 1048576 bytes");
    }
    // The limit itself is still allowed: 4 chunks of 262144 bytes make exactly 1048576.
    HttpRequest atTheLimit;
    atTheLimit.url = server.url("/limit");
    std::optional<HttpResponse> response = exchange(std::move(atTheLimit));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded) << response->error;
    EXPECT_EQ(response->body.size(), HttpClient::kMaxBodyBytes);
    EXPECT_EQ(response->body.find_first_not_of('y'), std::string::npos);
}

TEST_F(HttpClientTest, WorkOnTheAnswerRunsOnTheWorkerBeforeTheCallback) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id workedOn;
    std::string seen;
    HttpRequest request;
    request.url = server.url("/hello");
    // Runs on another thread and writes plain local variables. They are read only after a response
    // has arrived, and its callback comes after this work.
    request.onWorker = [&](const HttpResponse& answer) {
        workedOn = std::this_thread::get_id();
        seen = answer.body;
    };
    std::optional<HttpResponse> response = exchange(std::move(request));
    ASSERT_TRUE(response);
    // A default thread id belongs to no thread, so this shows that the work ran at all.
    EXPECT_NE(workedOn, std::thread::id());
    EXPECT_NE(workedOn, mainThread);
    EXPECT_EQ(seen, "hello");
}

TEST_F(HttpClientTest, RequestsFromManyThreadsAreAllAnsweredInOrderPerThread) {
    constexpr int kThreads = 4;
    constexpr int kEach = 5;
    // Written only by the callbacks, which all run on the draining thread, so neither this nor the
    // total needs a lock.
    std::vector<std::vector<int>> answered(kThreads);
    int total = 0;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        // The number is captured by value, because the loop changes it while the thread runs.
        senders.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                HttpRequest request;
                request.url = server.url("/echo");
                request.method = HttpRequest::Method::Post;
                request.body = std::to_string(i);
                request.callback = [&, t](const HttpResponse& response) {
                    // No probe header was sent, so the echo of request 3 is "|3", and the number
                    // starts after the bar.
                    answered[t].push_back(std::stoi(response.body.substr(1)));
                    ++total;
                };
                HttpClient::getInstance().send(std::move(request));
            }
        });
    }
    // Sending does not wait for an answer, so all threads can finish before the queue is drained
    // for the first time.
    for (std::thread& sender : senders) sender.join();
    ASSERT_TRUE(pumpUntil([&] { return total == kThreads * kEach; }));
    // Order is promised only among the requests of one thread; how the threads mix is left open.
    for (const std::vector<int>& order : answered) {
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    }
}

// A machine without libcurl, or with a file of that name that is something else: the transfer
// ends as a failed response that says why, and nothing is sent.
TEST(CurlLibraryTest, AnUnusableLibraryFailsEveryTransferWithItsReason) {
    // In the first case the file cannot be opened at all; in the second it opens but lacks the
    // first function looked up.
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"libcurl-not-installed.so.4",
         "libcurl cannot be used: libcurl-not-installed.so.4: cannot open shared object file"},
        {"libz.so.1", "libcurl cannot be used: libz.so.1 has no curl_global_init"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CurlLibrary library(c.file);
        // Only the start is compared, because the system's loader adds its own words after it.
        EXPECT_THAT(library.loadError(), ::testing::StartsWith(c.reason));
        HttpRequest request;
        request.url = "http://127.0.0.1:1/api/user/login";
        request.tag = "login";
        // The response carries the load error and the request's tag, so a caller handles it like
        // any other failed transfer.
        EXPECT_EQ(library.perform(request, 1s),
                  (HttpResponse{false, 0, "", "login", library.loadError()}));
    }
}

}  // namespace
}  // namespace engine
