#pragma once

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

    // Completion of the login: a successful answer is read by `parseJson`.
    void onLoginGameHttpRequestCompleted(engine::Ref* sender, const engine::HttpResponse* response);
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
    // Sends the current request to `path` under the base address, with its completion.
    void send(const char* path, const std::string& body,
              void (HttpHandler::*completion)(engine::Ref*, const engine::HttpResponse*));

    bool online_ = false;
    engine::HttpRequest currentRequest_;
    ServerSettings settings_;
};
