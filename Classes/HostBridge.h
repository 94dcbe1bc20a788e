#pragma once

#include <memory>
#include <string>
#include <vector>

// The services of the host application, called by name and signature the way the Android
// host's static methods are. A call whose method the host lacks is logged and skipped.
class HostBridge {
public:
    virtual ~HostBridge() = default;

    // The bridge the host installed; before any install, one whose host offers nothing.
    static HostBridge* getInstance();
    // Replaces the bridge; the host calls this once at start.
    static void install(std::unique_ptr<HostBridge> bridge);

    // Asks the host for its exit dialog; on confirmation the host calls `exitApp` back.
    void showTipDialog(const std::string& text, const std::string& detail);
    // Hands the score of a finished ranked game to the host's leaderboard.
    void SumbitRankScore(int score);
    // Opens the host's mobile-market entry.
    void MMEntrance();
    // Asks the host to post `text` to the first microblog service.
    void callSinaWeibo(const std::string& text);
    // Asks the host to post `text` to the second microblog service.
    void callQQWeibo(const std::string& text);

    // One call into the host: the method's name and signature and its arguments.
    struct HostCall {
        std::string method;
        std::string signature;
        std::vector<std::string> texts;
        std::vector<int> numbers;
    };

protected:
    // Whether the host offers `method` with `signature`.
    virtual bool hasMethod(const std::string& method, const std::string& signature) = 0;
    // Performs a call whose method exists.
    virtual void invoke(const HostCall& call) = 0;

private:
    void call(HostCall call);
};
