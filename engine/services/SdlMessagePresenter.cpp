#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/services/MessageBox.h"

namespace engine {
namespace {

// Blocks until the player closes the box, as a modal dialog on the desktop does.
class SdlMessagePresenter final : public MessagePresenter {
public:
    void present(const std::string& title, const std::string& message) override {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(),
                                     SDL_GetKeyboardFocus()) != 0) {
            Log::write("MessageBox: cannot show a message box: %s", SDL_GetError());
        }
    }
};

}  // namespace

std::unique_ptr<MessagePresenter> createSdlMessagePresenter() {
    return std::make_unique<SdlMessagePresenter>();
}

}  // namespace engine
