/*
 * Tracks the one receiver that has the keyboard and updates that field before any callback runs.
 * The listener hears only changes between no receiver and some receiver.
 */
#include "engine/input/TextInput.h"

namespace engine {

void TextInput::attach(TextInputReceiver* receiver) {
    if (receiver == receiver_) return;
    if (!receiver) {
        detach(receiver_);
        return;
    }
    TextInputReceiver* previous = receiver_;
    // Switched before the callbacks, so a previous receiver that detaches itself when told finds
    // it no longer matches and changes nothing.
    receiver_ = receiver;
    if (previous) previous->onKeyboardDetached();
    receiver->onKeyboardAttached();
    // Silent on a handover from one receiver to another, since the keyboard stays up.
    if (!previous && listener_) listener_(true);
}

void TextInput::detach(TextInputReceiver* receiver) {
    if (!receiver_ || receiver != receiver_) return;
    receiver_ = nullptr;
    receiver->onKeyboardDetached();
    if (listener_) listener_(false);
}

void TextInput::insertText(const std::string& text) {
    if (receiver_) receiver_->insertText(text);
}

void TextInput::deleteBackward() {
    if (receiver_) receiver_->deleteBackward();
}

}  // namespace engine
