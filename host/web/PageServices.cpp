/*
 * Hands the host's questions, messages and scores to functions on the page's Module object through
 * inline JavaScript. Strings cross as C pointers that UTF8ToString copies during the call, so the
 * buffers behind c_str() need to live no longer than that.
 */
#include "PageServices.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

namespace web {
namespace {

class PageAnswers : public host::HostAnswers {
public:
    bool confirm(const std::string&, const std::string& title, const std::string& message,
                 const std::string& yes, const std::string& no) override {
        // The answer has to be ready when askPlayer returns: anything truthy counts as yes, and a
        // promise would too.
        return EM_ASM_INT(
                   {
                       return Module.askPlayer(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2),
                                               UTF8ToString($3))
                                  ? 1
                                  : 0;
                   },
                   title.c_str(), message.c_str(), yes.c_str(), no.c_str()) != 0;
    }
};

class PageMessagePresenter : public engine::MessagePresenter {
public:
    void present(const std::string& title, const std::string& message) override {
        EM_ASM({ Module.tellPlayer(UTF8ToString($0), UTF8ToString($1)); }, title.c_str(),
               message.c_str());
    }
};

}  // namespace

std::unique_ptr<host::HostAnswers> createPageAnswers() {
    return std::make_unique<PageAnswers>();
}

std::unique_ptr<engine::MessagePresenter> createPageMessagePresenter() {
    return std::make_unique<PageMessagePresenter>();
}

void showLeaderboard(const host::Leaderboard& board, int rank) {
    nlohmann::json entries = nlohmann::json::array();
    for (const host::Leaderboard::Entry& entry : board.entries()) {
        entries.push_back({{"score", entry.score}, {"date", entry.date}});
    }
    // EM_ASM passes numbers and pointers, not objects, so the entries cross as one JSON text, in
    // the board's own order.
    const std::string text = entries.dump();
    EM_ASM({ Module.showLeaderboard(JSON.parse(UTF8ToString($0)), $1); }, text.c_str(), rank);
}

}  // namespace web
