/*
 * Posts the login and save requests to the web service and puts the numbers of a login answer into
 * ItemManager. Both requests leave through `send`, which drops them while the online switch is
 * off. A login answer takes two steps that share one tree: the worker thread parses the text, then
 * the main thread walks the tree in `parseJson`. That walk hands item-info objects to
 * `parseItemInfoJson` but does not use the skill-info reader.
 */
#include "storage/HttpHandler.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "player/CountRange.h"
#include "player/ItemManager.h"
#include "player/SkillManager.h"
#include "storage/JsonText.h"
#include "storage/SaveForms.h"

namespace {

constexpr const char* kLoginPath = "/api/user/login";
constexpr const char* kSavePath = "/api/user/save";

}  // namespace

HttpHandler* HttpHandler::gi() {
    // Never released: the handler outlives every completion it waits for.
    static HttpHandler* instance = new HttpHandler();
    return instance;
}

HttpHandler::HttpHandler() : settings_(ServerSettings::fromEnvironment()) {}

void HttpHandler::loginGame() {
    // An answer of up to the client's limit takes a while to parse: that is done on the client's
    // worker thread, and only reading the tree into the holders on the main thread.
    auto answer = std::make_shared<std::optional<nlohmann::ordered_json>>();
    // Both callbacks hold the shared pointer, so the tree outlives this call; the worker step
    // fills it before the main-thread step reads it, and that order stands in for a lock.
    send(
        kLoginPath, settings_.loginBody,
        [answer](const engine::HttpResponse& response) { *answer = parseLoginAnswer(response); },
        [this, answer](const engine::HttpResponse& response) {
            onLoginGameHttpRequestCompleted(this, &response,
                                            answer->has_value() ? &**answer : nullptr);
        });
}

void HttpHandler::saveUserInfo() {
    send(kSavePath, buildSaveBody(), {}, [this](const engine::HttpResponse& response) {
        onSaveHttpRequestCompleted(this, &response);
    });
}

void HttpHandler::send(const char* path, const std::string& body, Completion onWorker,
                       Completion completion) {
    if (!online_) return;
    // Starts from a blank request, since the one member is reused and nothing of the previous
    // request may carry over.
    currentRequest_ = engine::HttpRequest{};
    currentRequest_.url = settings_.baseAddress + path;
    currentRequest_.method = engine::HttpRequest::Method::Post;
    currentRequest_.body = body;
    currentRequest_.onWorker = std::move(onWorker);
    currentRequest_.callback = std::move(completion);
    engine::HttpClient::getInstance().send(currentRequest_);
}

std::string HttpHandler::buildSaveBody() const {
    // Only the coins and the tool counts are real; the rest are the service's fixed placeholders.
    const std::array<std::pair<const char*, std::string>, 10> fields = {{
        {"name=", settings_.saveName},
        {"level=", "2"},
        {"exp=", "1000"},
        {"coin=", std::to_string(ItemManager::getInstance()->getCoin())},
        {"role=", "1"},
        {"bigLevel=", "2"},
        {"smallLevel=", "2"},
        {"unlockRole=", "1"},
        {"skillInfo=", skillInfoJson(std::vector<int>(kSkillCount, 0)).dump()},
        {"itemInfo=", itemInfoJson().dump()},
    }};
    std::string body;
    // The keys carry their own `=`, so only the separator is added here:
    // `name=guest&level=2&exp=1000` and so on, in array order.
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += '&';
        body += key;
        body += value;
    }
    return body;
}

std::optional<nlohmann::ordered_json> HttpHandler::parseLoginAnswer(
    const engine::HttpResponse& response) {
    if (!response.succeeded) return std::nullopt;
    return parseJsonText(response.body);
}

void HttpHandler::onLoginGameHttpRequestCompleted(engine::Ref*,
                                                  const engine::HttpResponse* response,
                                                  const nlohmann::ordered_json* answer) {
    if (response == nullptr || !response->succeeded || answer == nullptr) return;
    parseJson(*answer);
}

void HttpHandler::onSaveHttpRequestCompleted(engine::Ref*, const engine::HttpResponse*) {}

// Walks depth first in member order, so {"coin":5,"data":{"coin":"7"}} reads 5, then 7. Arrays are
// not entered. The recursion has no limit of its own and relies on the depth limit of
// `parseJsonText`.
void HttpHandler::parseJson(const nlohmann::ordered_json& node) {
    if (!node.is_object()) return;
    for (const auto& [name, value] : node.items()) {
        if (name == "itemInfo" && value.is_object()) {
            parseItemInfoJson(value);
        } else if (name == "coin") {
            // The unclamped number goes to `readInRange`, so a coin beyond the int range still
            // arrives beyond it; an object or array gives no number and leaves the coins alone.
            if (const auto coin = wideDecimalFromJson(value))
                ItemManager::getInstance()->setCoin(
                    readInRange("login answer: coin", *coin, 0, kMaxCount));
        }
        if (value.is_object()) parseJson(value);
    }
}

void HttpHandler::parseItemInfoJson(const nlohmann::ordered_json& node) {
    if (!node.is_object()) return;
    ItemManager* items = ItemManager::getInstance();
    using Setter = void (ItemManager::*)(int);
    // The keys must match those `itemInfoJson` writes, or a count would land on another tool.
    const std::array<std::pair<const char*, Setter>, 5> setters = {{
        {"1", &ItemManager::setEyeItem},
        {"2", &ItemManager::setTimeItem},
        {"3", &ItemManager::setCleanItem},
        {"4", &ItemManager::setBombItem},
        {"5", &ItemManager::setReviveItem},
    }};
    for (const auto& [name, value] : node.items()) {
        const auto count = decimalFromJson(value);
        // Skips objects and arrays, leaving that tool's count as it was, while null reads as 0 and
        // does set it.
        if (!count) continue;
        for (const auto& [key, setter] : setters) {
            if (name == key) (items->*setter)(*count);
        }
    }
}

void HttpHandler::parseSkillInfoJson(const nlohmann::ordered_json& node) {
    if (!node.is_object()) return;
    for (const auto& [name, value] : node.items()) {
        for (int id = 1; id <= kSkillCount; ++id) {
            if (name != std::to_string(id)) continue;
            // Unlike a tool count, an object or array here still appends a record, at level 0.
            SkillManager::getInstance()->addOneSkill(id, decimalFromJson(value).value_or(0));
            break;
        }
    }
}
