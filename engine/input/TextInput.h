#pragma once

#include <functional>
#include <string>

namespace engine {

// Something that takes typed text while the keyboard is attached to it (a text field).
class TextInputReceiver {
public:
    virtual ~TextInputReceiver() = default;

    // UTF-8 text was typed.
    virtual void insertText(const std::string& text) = 0;
    // The key that erases the character before the caret was pressed.
    virtual void deleteBackward() = 0;
    // The keyboard was given to this receiver.
    virtual void onKeyboardAttached() {}
    // The keyboard was taken away from this receiver (another one attached, or it was closed).
    virtual void onKeyboardDetached() {}
};

// Routes the keyboard to at most one receiver at a time and tells the host when the on-screen
// keyboard (or the desktop's text input) should be shown or hidden.
class TextInput {
public:
    // Called with true when a receiver attaches and false when the last one detaches.
    using KeyboardListener = std::function<void(bool shown)>;

    // Gives the keyboard to `receiver`, taking it from the previous one.
    void attach(TextInputReceiver* receiver);
    // Takes the keyboard from `receiver`; harmless when it does not have it.
    void detach(TextInputReceiver* receiver);
    // The receiver that has the keyboard, or null.
    [[nodiscard]] TextInputReceiver* receiver() const { return receiver_; }
    // Whether the keyboard is shown.
    [[nodiscard]] bool isKeyboardShown() const { return receiver_ != nullptr; }
    // Sets who shows and hides the keyboard (the host).
    void setKeyboardListener(KeyboardListener listener) { listener_ = std::move(listener); }

    // Typed text from the host; dropped when nobody has the keyboard.
    void insertText(const std::string& text);
    // The erase key from the host.
    void deleteBackward();

private:
    TextInputReceiver* receiver_ = nullptr;
    KeyboardListener listener_;
};

}  // namespace engine
