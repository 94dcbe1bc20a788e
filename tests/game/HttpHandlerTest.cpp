/*
 * Drives the game's HttpHandler over real HTTP against a server running in the same process, then
 * checks what was sent and what the answers did to the coins and tool counts. A request leaves
 * through the shared HttpClient, the server's thread records and answers it, and the completion
 * runs when settle drains the main-thread queue. A test therefore chooses its answer before
 * sending, and settles before it reads any result. The handler and the item manager are shared by
 * all tests, so the fixture sets their state before each one.
 */
#include "storage/HttpHandler.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "ToolCounts.h"
#include "engine/core/Log.h"
#include "engine/services/HttpClient.h"
#include "engine/services/MainThreadQueue.h"
#include "player/ItemManager.h"

namespace {

using namespace std::chrono_literals;

// The game's web service on 127.0.0.1: records every request and gives the login answer the
// test chooses.
class FakeService {
public:
    struct Received {
        std::string method;
        std::string path;
        std::string body;
    };

    FakeService() {
        // Runs on the server's side while the test thread may be calling answerLogin or received,
        // so the lock covers the recorded list and the chosen answer alike.
        auto record = [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(mutex_);
            received_.push_back({request.method, request.path, request.body});
            response.status = request.path == "/api/user/login" ? status_ : 200;
            response.set_content(request.path == "/api/user/login" ? answer_ : "saved",
                                 "application/json");
        };
        server_.Post("/api/user/login", record);
        server_.Post("/api/user/save", record);
        // The marker has its own empty handler and is not recorded, so received lists game
        // requests only.
        server_.Post("/marker", [](const httplib::Request&, httplib::Response&) {});
        // Binding comes before the thread starts, so the port is already known when the
        // constructor returns and base can be used at once.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~FakeService() {
        // Stopping makes the listen call return. Without it the join would wait forever, and a
        // thread left unjoined would end the program when destroyed.
        server_.stop();
        thread_.join();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void answerLogin(int status, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        status_ = status;
        answer_ = body;
    }
    // Returns a copy made under the lock, so the caller can walk it while the server goes on
    // recording.
    std::vector<Received> received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

    // Waits until every request sent before this call has had its completion run: the client
    // serves requests in order, so a marker's completion comes after theirs.
    void settle() const {
        bool done = false;
        engine::HttpRequest marker;
        marker.url = base() + "/marker";
        marker.method = engine::HttpRequest::Method::Post;
        marker.callback = [&done](const engine::HttpResponse&) { done = true; };
        engine::HttpClient::getInstance().send(marker);
        // The deadline turns a lost completion into a test failure instead of an endless wait. The
        // queue has to be drained inside the loop, because this thread is the one that runs the
        // completions.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done && std::chrono::steady_clock::now() < deadline) {
            engine::MainThreadQueue::instance().drain();
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_TRUE(done);
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Received> received_;
    int status_ = 200;
    std::string answer_ = "{}";
};

class HttpHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        HttpHandler::gi()->setSettings({service_.base(), "1234", "guest"});
        HttpHandler::gi()->setOnline(true);
        setToolCounts(1, 2, 3, 4, 5);
        ItemManager::getInstance()->setCoin(120);
    }
    // The handler outlives the fixture, so the switch is put back off for tests that expect it
    // offline.
    void TearDown() override { HttpHandler::gi()->setOnline(false); }

    // Coins first, then the tool counts.
    static std::vector<int> holdings() {
        std::vector<int> all = {ItemManager::getInstance()->getCoin()};
        for (int count : toolCounts()) all.push_back(count);
        return all;
    }

    // A new service for each test, so every test starts with no recorded requests and the default
    // answer of status 200 with an empty object.
    FakeService service_;
};

TEST_F(HttpHandlerTest, BothRequestsArePostsWithTheirBodiesByteForByte) {
    // A login body different from the one in SetUp shows that the current settings are what gets
    // sent. The coin and itemInfo values in the save body below are those SetUp stored.
    HttpHandler::gi()->setSettings({service_.base(), "4321", "guest"});
    const struct {
        void (HttpHandler::*send)();
        const char* path;
        std::string body;
    } cases[] = {
        {&HttpHandler::loginGame, "/api/user/login", "4321"},
        {&HttpHandler::saveUserInfo, "/api/user/save",
         "name=guest&level=2&exp=1000&coin=120&role=1&bigLevel=2&smallLevel=2&unlockRole=1&"
         R"(skillInfo={"1":0,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0,"8":0,"9":0,"10":0,"11":0,)"
         R"("12":0}&itemInfo={"1":1,"2":2,"3":3,"4":4,"5":5})"},
    };
    for (const auto& c : cases) (HttpHandler::gi()->*c.send)();
    service_.settle();
    const auto received = service_.received();
    // Fatal on purpose: a surplus request would make the loop below index past the end of cases.
    ASSERT_EQ(received.size(), std::size(cases));
    for (std::size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i].method, "POST");
        EXPECT_EQ(received[i].path, cases[i].path);
        EXPECT_EQ(received[i].body, cases[i].body);
    }
}

// A value may be a number or numeric text, and may sit in a nested object: "12 coins" reads as 12.
// What an answer leaves out, or gives in an unusable shape, keeps its old value, so {"2":4}
// changes only the second count. The unknown id 9 is ignored, and so is a whole answer with status
// 404 or 500.
TEST_F(HttpHandlerTest, LoginAnswersSetCoinsAndCountsInMemory) {
    const struct {
        int status;
        const char* answer;
        std::vector<int> holdings;  // coins, eye, time, clean, bomb, revive
    } cases[] = {
        {200, R"({"coin":"350","itemInfo":{"2":4}})", {350, 1, 4, 3, 4, 5}},
        {200, R"({"user":{"profile":{"coin":77}}})", {77, 1, 2, 3, 4, 5}},
        {200,
         R"({"itemInfo":{"1":"7","5":0,"9":9},"coin":12,"list":[{"coin":99}]})",
         {12, 7, 2, 3, 4, 0}},
        {200, R"({"coin":{"amount":3}})", {120, 1, 2, 3, 4, 5}},
        {200, R"({"itemInfo":"1","coin":"12 coins"})", {12, 1, 2, 3, 4, 5}},
        {200, "not json", {120, 1, 2, 3, 4, 5}},
        {200, "", {120, 1, 2, 3, 4, 5}},
        {500, R"({"coin":5})", {120, 1, 2, 3, 4, 5}},
        {404, R"({"coin":5})", {120, 1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        // Reset for each case, since many answers are expected to leave the values alone and would
        // otherwise show those of the case before.
        setToolCounts(1, 2, 3, 4, 5);
        ItemManager::getInstance()->setCoin(120);
        service_.answerLogin(c.status, c.answer);
        HttpHandler::gi()->loginGame();
        service_.settle();
        EXPECT_EQ(holdings(), c.holdings) << c.status << " " << c.answer;
    }
}

// The first answer is 80 bytes under the limit with its coin at the very end, so 77 appears only
// if the whole body was read. The second is 19 bytes over with its coin at the front, so an
// unchanged 120 shows that no part of an oversized body is used.
TEST_F(HttpHandlerTest, ALargeAnswerIsReadAndOnePastTheClientsLimitChangesNothing) {
    const size_t limit = engine::HttpClient::kMaxBodyBytes;
    const struct {
        std::string answer;
        int coins;
    } cases[] = {
        {R"({"pad":")" + std::string(limit - 100, 'x') + R"(","coin":77})", 77},
        {R"({"coin":5,"pad":")" + std::string(limit, 'x') + R"("})", 120},
    };
    for (const auto& c : cases) {
        ItemManager::getInstance()->setCoin(120);
        service_.answerLogin(200, c.answer);
        HttpHandler::gi()->loginGame();
        service_.settle();
        EXPECT_EQ(ItemManager::getInstance()->getCoin(), c.coins) << c.answer.size() << " bytes";
    }
}

// Coins are held between 0 and 2147483647: -40 becomes 0 and 5000000000 becomes the maximum, each
// with a log line. The maximum itself is in range, so it is stored without one.
TEST_F(HttpHandlerTest, LoginCoinsOutOfRangeAreBroughtIntoRangeAndLogged) {
    const struct {
        const char* answer;
        int coins;
        const char* logged;  // null: no line
    } cases[] = {
        {R"({"coin":-40})", 0, "login answer: coin -40 is out of range, read as 0"},
        {R"({"coin":"5000000000"})", 2147483647, "login answer: coin 5000000000 is out of range"},
        {R"({"coin":2147483647})", 2147483647, nullptr},
    };
    for (const auto& c : cases) {
        ItemManager::getInstance()->setCoin(120);
        // Emptied so that the search below finds only lines logged by this case.
        engine::Log::clear();
        service_.answerLogin(200, c.answer);
        HttpHandler::gi()->loginGame();
        service_.settle();
        EXPECT_EQ(ItemManager::getInstance()->getCoin(), c.coins) << c.answer;
        if (c.logged) {
            EXPECT_TRUE(engine::Log::contains(c.logged)) << c.answer;
        } else {
            EXPECT_FALSE(engine::Log::contains("out of range")) << c.answer;
        }
    }
}

TEST_F(HttpHandlerTest, NothingIsSentWhileTheSwitchIsOff) {
    HttpHandler::gi()->setOnline(false);
    HttpHandler::gi()->loginGame();
    HttpHandler::gi()->saveUserInfo();
    // The marker goes straight to the client and not through the handler, so it completes even
    // with the switch off. Once it has, an empty list means nothing was sent, not that something
    // is still on its way.
    service_.settle();
    EXPECT_TRUE(service_.received().empty());
}

TEST_F(HttpHandlerTest, AServiceThatIsNotThereChangesNothing) {
    // Only the handler is pointed at port 1, where no service is expected. The marker still goes
    // to the running service, and its completion follows that of the failed login.
    HttpHandler::gi()->setSettings({"http://127.0.0.1:1", "1234", "guest"});
    HttpHandler::gi()->loginGame();
    service_.settle();
    EXPECT_EQ(holdings(), (std::vector<int>{120, 1, 2, 3, 4, 5}));
}

TEST(ServerSettings, ComeFromTheEnvironmentWithDefaults) {
    unsetenv("LUMIVANE_SERVER_URL");
    unsetenv("LUMIVANE_LOGIN_BODY");
    // Set but empty, unlike the two unset variables, to show that both cases fall back to the
    // default.
    setenv("LUMIVANE_SAVE_NAME", "", 1);
    ServerSettings settings = ServerSettings::fromEnvironment();
    EXPECT_EQ(settings.baseAddress, "http://127.0.0.1:8080");
    EXPECT_EQ(settings.loginBody, "1234");
    EXPECT_EQ(settings.saveName, "guest");
    setenv("LUMIVANE_SERVER_URL", "http://127.0.0.2:9000", 1);
    setenv("LUMIVANE_LOGIN_BODY", "0000", 1);
    setenv("LUMIVANE_SAVE_NAME", "tommy", 1);
    settings = ServerSettings::fromEnvironment();
    EXPECT_EQ(settings.baseAddress, "http://127.0.0.2:9000");
    EXPECT_EQ(settings.loginBody, "0000");
    EXPECT_EQ(settings.saveName, "tommy");
    // The environment belongs to the whole process, so the values are removed before later tests
    // can read them.
    unsetenv("LUMIVANE_SERVER_URL");
    unsetenv("LUMIVANE_LOGIN_BODY");
    unsetenv("LUMIVANE_SAVE_NAME");
}

TEST(HttpHandler, IsOfflineWhenCreated) {
    EXPECT_FALSE(HttpHandler::gi()->isOnline());
}

}  // namespace
