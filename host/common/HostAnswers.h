#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>

namespace host {

// The questions the host puts to the player, by the names scripts answer them with.
inline constexpr const char* kExitRequest = "exit";
inline constexpr const char* kWeiboRequest = "weibo";

// Whether `name` is one of the questions above.
bool isHostRequest(const std::string& name);
// Their names for a message: "exit or weibo".
std::string hostRequestNames();

// How a host answers a question it puts to the player: a real dialog where a player sees the
// game, the script's prepared answer in a scripted or headless run.
class HostAnswers {
public:
    virtual ~HostAnswers() = default;
    // Asks the player; `request` names the question (one of the requests above) for scripted
    // answers.
    virtual bool confirm(const std::string& request, const std::string& title,
                         const std::string& message, const std::string& yes,
                         const std::string& no) = 0;
};

// Answers from an input script, in order; a question nobody prepared an answer for is
// answered no and logged, so a scripted run never waits for a player.
class ScriptedAnswers : public HostAnswers {
public:
    // Prepares the answer to the next question named `request`.
    void prepare(const std::string& request, bool accept);
    bool confirm(const std::string& request, const std::string& title, const std::string& message,
                 const std::string& yes, const std::string& no) override;

private:
    std::deque<std::pair<std::string, bool>> prepared_;
};

}  // namespace host
