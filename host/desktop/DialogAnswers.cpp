/*
 * Asks the player yes-or-no questions in a modal SDL message box and waits for the choice, so
 * `confirm` returns the answer directly.
 */
#include "DialogAnswers.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace desktop {
namespace {

class DialogAnswers : public host::HostAnswers {
public:
    bool confirm(const std::string&, const std::string& title, const std::string& message,
                 const std::string& yes, const std::string& no) override {
        // Escape chooses no and Return chooses yes; the ids 0 and 1 are what `pressed` receives.
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no.c_str()},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes.c_str()},
        };
        SDL_MessageBoxData box{};
        box.flags = SDL_MESSAGEBOX_INFORMATION;
        box.window = SDL_GL_GetCurrentWindow();
        box.title = title.c_str();
        box.message = message.c_str();
        box.numbuttons = 2;
        box.buttons = buttons;
        int pressed = 0;
        // A box that cannot be shown counts as no, so nothing is confirmed unseen.
        if (SDL_ShowMessageBox(&box, &pressed) != 0) {
            engine::Log::write("dialog could not be shown: %s", SDL_GetError());
            return false;
        }
        // SDL reports -1 when the box is closed without a button, which also means no.
        return pressed == 1;
    }
};

}  // namespace

std::unique_ptr<host::HostAnswers> createDialogAnswers() {
    return std::make_unique<DialogAnswers>();
}

}  // namespace desktop
