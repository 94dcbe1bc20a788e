#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "engine/services/HttpClient.h"
#include "storage/ServerSettings.h"

// The sync with the game's web service: a login whose answer can set the coins and tool counts,
// and a save that uploads a summary. Everything that sends sits behind the online switch, off
// by default. A node so that it can be the target of the HTTP client's completions. Also home of
// the readers of the item-info and skill-info objects, which the save load uses as well.
class HttpHandler : public engine::Node {
public:
    // The single handler, created on first use.
    static HttpHandler* gi();

    // The online switch: nothing is sent while it is off.
    bool isOnline() const { return online_; }
    void setOnline(bool online) { online_ = online; }
    // Base address and placeholders; read from the environment when the handler is created.
    const ServerSettings& getSettings() const { return settings_; }
    void setSettings(const ServerSettings& settings) { settings_ = settings; }

    // Sends the login request (online only).
    void loginGame();
    // Sends the save request (online only).
    void saveUserInfo();
    // The body of the save request: the form fields in their fixed order.
    std::string buildSaveBody() const;

    // The tree of a successful login answer; none when it failed or is not JSON. Safe on any
    // thread: the login runs it on the HTTP client's worker.
    static std::optional<nlohmann::ordered_json> parseLoginAnswer(
        const engine::HttpResponse& response);
    // Completion of the login: a successful answer is read by `parseJson`. `answer` is its tree
    // from `parseLoginAnswer`, null when there is none.
    void onLoginGameHttpRequestCompleted(engine::Ref* sender, const engine::HttpResponse* response,
                                         const nlohmann::ordered_json* answer);
    // Completion of the save: the answer is not used.
    void onSaveHttpRequestCompleted(engine::Ref* sender, const engine::HttpResponse* response);

    // Reads a login answer: "itemInfo" objects and "coin" values, nested objects included.
    void parseJson(const nlohmann::ordered_json& node);
    // Sets the tool counts from the members "1".."5" of an item-info object.
    void parseItemInfoJson(const nlohmann::ordered_json& node);
    // Appends a skill record for each member "1".."12" of a skill-info object, in member order.
    void parseSkillInfoJson(const nlohmann::ordered_json& node);

private:
    HttpHandler();
    ~HttpHandler() override = default;
    using Completion = std::function<void(const engine::HttpResponse&)>;
    // Sends the current request to `path` under the base address; `onWorker` (may be empty) runs
    // on the client's worker thread when it ends, `completion` then on the main thread.
    void send(const char* path, const std::string& body, Completion onWorker,
              Completion completion);

    bool online_ = false;
    engine::HttpRequest currentRequest_;
    ServerSettings settings_;
};
