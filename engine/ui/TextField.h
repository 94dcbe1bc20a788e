#pragma once

#include <cstddef>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/input/TextInput.h"
#include "engine/render/Label.h"
#include "engine/scene/Node.h"

namespace engine {

// A one-line text entry. It shows its text, or its placeholder (dimmed) while the text is
// empty. Typing reaches it while the keyboard is attached to it, and a blinking caret then
// follows the text; Enter ends the line and gives the keyboard back. Anchored at its centre; as
// large as its box, or its label without one.
class TextField : public Node, public TextInputReceiver {
public:
    // Opacity of the placeholder, relative to the field's.
    static constexpr uint8_t kPlaceholderOpacity = 128;
    // What marks the place where typing goes.
    static constexpr const char* kCaret = "|";
    // Seconds the caret is shown, then hidden, while the keyboard is attached.
    static constexpr float kCaretBlinkSeconds = 0.5f;

    // A new autoreleased empty field; a zero `dimensions` sizes it to its text. Null (with a
    // log line) when the font cannot be opened.
    static TextField* create(const std::string& placeholder, const std::string& fontName,
                             float fontSize, Size dimensions = {});

    // The typed text (UTF-8).
    [[nodiscard]] const std::string& getString() const { return text_; }
    // Replaces the text, cut to the maximum length.
    void setString(const std::string& text);
    // The text shown, dimmed, while the field is empty.
    [[nodiscard]] const std::string& getPlaceholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    // Longest text in characters; 0 (the default) for no limit.
    void setMaxLength(std::size_t characters);
    [[nodiscard]] std::size_t getMaxLength() const { return maxLength_; }
    // The text colour.
    void setColor(const Color3B& color) override;
    // The label that shows the text or the placeholder.
    [[nodiscard]] Label* getLabel() const { return label_.get(); }

    // Opens the keyboard on this field (the desktop starts text input).
    void attachWithKeyboard();
    // Closes the keyboard if this field has it.
    void detachFromKeyboard();
    // Whether typing reaches this field.
    [[nodiscard]] bool isAttached() const;

    // Adds typed text up to a line break, which closes the keyboard.
    void insertText(const std::string& text) override;
    // Erases the last character.
    void deleteBackward() override;
    // Starts the caret.
    void onKeyboardAttached() override;
    // Stops the caret.
    void onKeyboardDetached() override;
    // Gives the keyboard back when the field leaves the running scene.
    void onExit() override;

protected:
    TextField() = default;
    ~TextField() override;

private:
    void showText();

    RefPtr<Label> label_;
    std::string text_;
    std::string placeholder_;
    std::size_t maxLength_ = 0;
    bool sizedByBox_ = false;
    bool caretShown_ = false;
};

}  // namespace engine
