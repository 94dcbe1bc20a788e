/*
 * Answers the host's yes-or-no questions from one of two sources: a list the script fills
 * beforehand, or a dialog shown to the player. Both stand behind the same `confirm`, and both fall
 * back to no when they have no answer to give.
 */
#include "HostAnswers.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace desktop {

bool isHostRequest(const std::string& name) {
    return name == kExitRequest || name == kWeiboRequest;
}

std::string hostRequestNames() {
    return std::string(kExitRequest) + " or " + kWeiboRequest;
}

// Answers pile up without replacing earlier ones, so the same request can be prepared several
// times.
void ScriptedAnswers::prepare(const std::string& request, bool accept) {
    prepared_.emplace_back(request, accept);
}

bool ScriptedAnswers::confirm(const std::string& request, const std::string&, const std::string&,
                              const std::string&, const std::string&) {
    // Takes the oldest answer for this request and passes over those for others: after exit yes,
    // weibo no, exit no, the first exit question gets yes and the second no.
    auto answer = std::find_if(prepared_.begin(), prepared_.end(),
                               [&](const auto& prepared) { return prepared.first == request; });
    if (answer == prepared_.end()) {
        engine::Log::write("host question '%s' has no scripted answer: answering no",
                           request.c_str());
        return false;
    }
    bool accept = answer->second;
    // Each answer serves one question; `accept` is copied first because erasing invalidates the
    // iterator.
    prepared_.erase(answer);
    engine::Log::write("host question '%s' answered %s by the script", request.c_str(),
                       accept ? "yes" : "no");
    return accept;
}

namespace {

class DialogAnswers : public HostAnswers {
public:
    bool confirm(const std::string&, const std::string& title, const std::string& message,
                 const std::string& yes, const std::string& no) override {
        // The button texts point into the caller's strings, which outlive the box because the call
        // waits for it to close.
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no.c_str()},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes.c_str()},
        };
        SDL_MessageBoxData box{};
        box.flags = SDL_MESSAGEBOX_INFORMATION;
        // May be null when no GL window is current; SDL then shows the box without a parent.
        box.window = SDL_GL_GetCurrentWindow();
        box.title = title.c_str();
        box.message = message.c_str();
        box.numbuttons = 2;
        box.buttons = buttons;
        int pressed = 0;
        if (SDL_ShowMessageBox(&box, &pressed) != 0) {
            engine::Log::write("dialog could not be shown: %s", SDL_GetError());
            return false;
        }
        // Only the yes button has id 1, so closing the box any other way declines.
        return pressed == 1;
    }
};

}  // namespace

std::unique_ptr<HostAnswers> createDialogAnswers() {
    return std::make_unique<DialogAnswers>();
}

}  // namespace desktop
