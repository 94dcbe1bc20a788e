/*
 * Carries out the game's host calls on the player's own machine. `hasMethod` tells which name and
 * signature pairs exist, `invoke` records a call and branches on its name, and `post` serves both
 * microblog methods. A question is put to `answers_` and settled inside the call, but the native
 * callback it leads to goes through the main thread queue.
 */
#include "LocalHostBridge.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/services/MainThreadQueue.h"

namespace host {
namespace {

struct Method {
    const char* name;
    const char* signature;
};

// The signatures are JNI descriptors: `(I)V` takes one int and returns nothing. A new row also
// needs a branch in `invoke`, where an unmatched name is recorded and otherwise ignored.
constexpr std::array<Method, 5> kMethods = {{
    {"showTipDialog", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"SumbitRankScore", "(I)V"},
    {"MMEntrance", "()V"},
    {"callSinaWeibo", "(Ljava/lang/String;)V"},
    {"callQQWeibo", "(Ljava/lang/String;)V"},
}};

// The host answers later, as the Android host does, never from inside the game's own call.
void later(const std::function<void()>& callback) {
    // An empty `std::function` throws when called, so a callback that was not given is dropped
    // here.
    if (callback) engine::MainThreadQueue::instance().post(callback);
}

}  // namespace

LocalHostBridge::LocalHostBridge(std::unique_ptr<HostAnswers> answers, std::string leaderboardPath,
                                 NativeCallbacks callbacks, RankedHook onRanked)
    : answers_(std::move(answers)),
      leaderboard_(std::move(leaderboardPath)),
      callbacks_(std::move(callbacks)),
      onRanked_(std::move(onRanked)) {}

bool LocalHostBridge::hasMethod(const std::string& method, const std::string& signature) {
    for (const Method& known : kMethods) {
        if (method == known.name && signature == known.signature) return true;
    }
    return false;
}

void LocalHostBridge::invoke(const HostCall& call) {
    calls_.push_back(call);
    if (call.method == "showTipDialog") {
        // Relies on the two strings of the signature; an empty second one adds no stray line
        // break.
        std::string message =
            call.texts[1].empty() ? call.texts[0] : call.texts[0] + "\n" + call.texts[1];
        // A refusal calls nothing back.
        if (answers_->confirm(kExitRequest, "提示", message, "退出", "取消")) {
            later(callbacks_.exitApp);
        }
    } else if (call.method == "SumbitRankScore") {
        int score = call.numbers[0];
        int rank = leaderboard_.add(score, Leaderboard::now());
        engine::Log::write("ranked score %d recorded at rank %d", score, rank);
        // Unlike the native callbacks, the hook runs at once, inside the game's call, and also for
        // rank 0.
        if (onRanked_) onRanked_(leaderboard_, rank);
    } else if (call.method == "MMEntrance") {
        engine::Log::write("market entry requested");
    } else if (call.method == "callSinaWeibo") {
        post("新浪微博", call.texts[0]);
    } else if (call.method == "callQQWeibo") {
        post("腾讯微博", call.texts[0]);
    }
}

void LocalHostBridge::post(const std::string& service, const std::string& text) {
    bool posted =
        answers_->confirm(kWeiboRequest, service, "发布这条微博吗？\n\n" + text, "发布", "取消");
    // A refused post is reported as a failure, so the game hears back either way if both callbacks
    // are set.
    later(posted ? callbacks_.sendWeiboSucess : callbacks_.sendWeiboFail);
}

}  // namespace host
