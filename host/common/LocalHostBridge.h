#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "HostAnswers.h"
#include "HostBridge.h"
#include "Leaderboard.h"

namespace host {

// A host that does the Android host's services itself, as a player on a computer expects (the
// desktop and the web): the exit dialog and the microblog post ask the player, whose answer comes
// back later on the main thread through the same native callbacks the Android host calls; ranked
// scores go to a local leaderboard; the market entry is logged.
class LocalHostBridge : public HostBridge {
public:
    // The game's native callbacks that the host answers through.
    struct NativeCallbacks {
        std::function<void()> exitApp;
        std::function<void()> sendWeiboSucess;
        std::function<void()> sendWeiboFail;
    };

    // Told of every ranked score once the leaderboard holds it, with its rank (0: it fell off).
    using RankedHook = std::function<void(const Leaderboard& board, int rank)>;

    LocalHostBridge(std::unique_ptr<HostAnswers> answers, std::string leaderboardPath,
                    NativeCallbacks callbacks, RankedHook onRanked = {});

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
    RankedHook onRanked_;
    std::vector<HostCall> calls_;
};

}  // namespace host
