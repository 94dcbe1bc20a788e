#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "HostAnswers.h"
#include "HostBridge.h"
#include "Leaderboard.h"

namespace desktop {

// The desktop's host: every host method of the Android host, done as a desktop player expects.
// The exit dialog and the microblog post ask the player; their outcome comes back later on the
// main thread through the same native callbacks the Android host calls.
class DesktopHostBridge : public HostBridge {
public:
    // The game's native callbacks that the host answers through.
    struct NativeCallbacks {
        std::function<void()> exitApp;
        std::function<void()> sendWeiboSucess;
        std::function<void()> sendWeiboFail;
    };

    DesktopHostBridge(std::unique_ptr<HostAnswers> answers, std::string leaderboardPath,
                      NativeCallbacks callbacks);

    // Every call the game made, oldest first.
    [[nodiscard]] const std::vector<HostCall>& calls() const { return calls_; }
    // The local leaderboard behind `SumbitRankScore`.
    [[nodiscard]] const Leaderboard& leaderboard() const { return leaderboard_; }

protected:
    bool hasMethod(const std::string& method, const std::string& signature) override;
    void invoke(const HostCall& call) override;

private:
    void post(const std::string& service, const std::string& text);

    std::unique_ptr<HostAnswers> answers_;
    Leaderboard leaderboard_;
    NativeCallbacks callbacks_;
    std::vector<HostCall> calls_;
};

}  // namespace desktop
