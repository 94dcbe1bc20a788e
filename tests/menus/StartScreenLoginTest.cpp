#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Harness.h"
#include "engine/services/HttpClient.h"
#include "engine/services/MainThreadQueue.h"
#include "menus/QXLGameStartScene.h"
#include "storage/HttpHandler.h"

namespace {

using namespace std::chrono_literals;

// The start screen asks the web service for the login only while the online switch is on.
TEST(StartScreenLogin, IsRequestedOnlyWithTheOnlineSwitchOn) {
    harness::Harness harness;
    httplib::Server service;
    std::atomic<int> logins = 0;
    service.Post("/api/user/login",
                 [&logins](const httplib::Request&, httplib::Response& response) {
                     ++logins;
                     response.set_content("{}", "application/json");
                 });
    service.Post("/marker", [](const httplib::Request&, httplib::Response&) {});
    const int port = service.bind_to_any_port("127.0.0.1");
    std::thread serving([&service] { service.listen_after_bind(); });
    HttpHandler::gi()->setSettings({"http://127.0.0.1:" + std::to_string(port), "1234", "guest"});

    harness.run(QXLGameStartScene::scene());  // offline, the default
    HttpHandler::gi()->setOnline(true);
    harness.run(QXLGameStartScene::scene());
    // The client serves requests in order: once a later marker is answered, every login sent
    // has arrived.
    std::atomic<bool> settled = false;
    engine::HttpRequest marker;
    marker.url = "http://127.0.0.1:" + std::to_string(port) + "/marker";
    marker.method = engine::HttpRequest::Method::Post;
    marker.callback = [&settled](const engine::HttpResponse&) { settled = true; };
    engine::HttpClient::getInstance().send(marker);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!settled && std::chrono::steady_clock::now() < deadline) {
        engine::MainThreadQueue::instance().drain();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(settled);
    HttpHandler::gi()->setOnline(false);
    service.stop();
    serving.join();
    EXPECT_EQ(logins, 1);
}

}  // namespace
