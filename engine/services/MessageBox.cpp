/*
 * Logs and records each message box, then passes it to a presenter if one is installed. The record
 * and the presenter live in one shared state object that has no lock.
 */
#include "engine/services/MessageBox.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

struct MessageBoxState {
    std::unique_ptr<MessagePresenter> presenter;
    std::vector<MessageBoxRecord> recorded;
};

MessageBoxState& state() {
    static MessageBoxState* instance = new MessageBoxState();
    return *instance;
}

}  // namespace

void MessageBox::show(const std::string& message, const std::string& title) {
    Log::write("MessageBox: [%s] %s", title.c_str(), message.c_str());
    MessageBoxState& box = state();
    // Recorded before presenting, so the entry already exists while the presenter runs.
    box.recorded.push_back({title, message});
    if (box.presenter) box.presenter->present(title, message);
}

void MessageBox::setPresenter(std::unique_ptr<MessagePresenter> presenter) {
    state().presenter = std::move(presenter);
}

const std::vector<MessageBoxRecord>& MessageBox::recorded() {
    return state().recorded;
}

void MessageBox::clearRecorded() {
    state().recorded.clear();
}

}  // namespace engine
