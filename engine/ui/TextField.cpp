/*
 * Edits a line of UTF-8 text and shows it through a label. Changes to the text, the placeholder or
 * the caret end in `showText`, which composes the visible string anew. Keyboard input comes from
 * the Director's shared text input, which knows its current receiver; the field asks it instead of
 * keeping a flag of its own. A scheduled timer toggles the caret between attaching and detaching.
 */
#include "engine/ui/TextField.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx. In C3 A9 (é), C3 starts the
// character and A9 continues it.
bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Counts code points, so a letter followed by a separate combining mark counts as two.
std::size_t countCharacters(const std::string& text) {
    std::size_t count = 0;
    for (char byte : text) count += isContinuationByte(byte) ? 0 : 1;
    return count;
}

// `text` cut after `characters` whole UTF-8 characters.
std::string firstCharacters(const std::string& text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        // Stops at the first byte of the character after the last one wanted, so no character is
        // split. For "aéb" and 2 characters it stops at byte 3, past both bytes of é.
        if (!isContinuationByte(text[end]) && seen++ == characters) break;
    }
    return text.substr(0, end);
}

// Width of `text` drawn on one line in the label's font.
float oneLineWidth(const std::string& text, const Label& label) {
    TextStyle style;
    style.fontName = label.getFontName();
    style.fontSize = label.getFontSize();
    return static_cast<float>(measureLineWidth(text, style));
}

// The end of `text` that fits `width` on one line: the beginning gives way, so the place where
// typing goes stays in view. Characters are taken from the end while they still fit, so only
// what can show is ever measured, however long the text.
std::string lastCharactersFitting(const std::string& text, float width, const Label& label) {
    std::size_t start = text.size();
    while (start > 0) {
        std::size_t previous = start - 1;
        while (previous > 0 && isContinuationByte(text[previous])) --previous;
        // Measures the whole tail each time instead of adding up single characters. If even the
        // last character is too wide, the result is empty.
        if (oneLineWidth(text.substr(previous), label) > width) break;
        start = previous;
    }
    return text.substr(start);
}

TextInput& textInput() {
    return Director::getInstance().getTextInput();
}

}  // namespace

TextField* TextField::create(const std::string& placeholder, const std::string& fontName,
                             float fontSize, Size dimensions) {
    // Both sides must be positive; with only one given, the field is sized to its text.
    const bool boxed = dimensions.width > 0 && dimensions.height > 0;
    Label* label = boxed ? Label::create(placeholder, fontName, fontSize, dimensions,
                                         TextHAlignment::Left, TextVAlignment::Center)
                         : Label::create(placeholder, fontName, fontSize);
    if (!label) {
        Log::write("TextField: cannot use font \"%s\"", fontName.c_str());
        return nullptr;
    }
    auto* field = new TextField();
    field->setAnchorPoint({0.5f, 0.5f});
    field->label_ = label;
    field->placeholder_ = placeholder;
    field->sizedByBox_ = boxed;
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    field->addChild(label);
    // Needs the label, the placeholder and `sizedByBox_` in place, since it reads all three.
    field->showText();
    field->autorelease();
    return field;
}

TextField::~TextField() {
    // Keeps the shared text input from holding on to a destroyed receiver.
    if (isAttached()) textInput().detach(this);
}

void TextField::setString(const std::string& text) {
    text_ = maxLength_ > 0 ? firstCharacters(text, maxLength_) : text;
    showText();
}

void TextField::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    showText();
}

void TextField::setMaxLength(std::size_t characters) {
    maxLength_ = characters;
    // Setting the current text again cuts it to the new limit.
    setString(text_);
}

void TextField::setColor(const Color3B& color) {
    Node::setColor(color);
    label_->setColor(color);
}

void TextField::attachWithKeyboard() {
    textInput().attach(this);
}

void TextField::detachFromKeyboard() {
    textInput().detach(this);
}

bool TextField::isAttached() const {
    return textInput().receiver() == this;
}

void TextField::insertText(const std::string& text) {
    const std::size_t lineEnd = text.find_first_of("\r\n");
    // Without a line break `lineEnd` is `npos`, and the whole text is taken.
    std::string typed = text.substr(0, lineEnd);
    if (maxLength_ > 0) {
        // The `min` keeps the unsigned subtraction from wrapping. With a limit of 5 and 3
        // characters present, 2 more fit, so typing "abcd" adds "ab".
        const std::size_t room = maxLength_ - std::min(maxLength_, countCharacters(text_));
        typed = firstCharacters(typed, room);
    }
    if (!typed.empty()) {
        text_ += typed;
        showText();
    }
    // Comes last, so the text before the break is stored before the keyboard goes.
    if (lineEnd != std::string::npos) detachFromKeyboard();
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    // Steps back from the last byte to the start of its character, so that é loses both its bytes
    // at once.
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && isContinuationByte(text_[cut])) --cut;
    text_.erase(cut);
    showText();
}

void TextField::onKeyboardAttached() {
    // The caret shows at once instead of waiting for the first timer tick.
    caretShown_ = true;
    showText();
    schedule("caret",
             [this](float) {
                 caretShown_ = !caretShown_;
                 showText();
             },
             {kCaretBlinkSeconds});
}

void TextField::onKeyboardDetached() {
    // Without this the timer would go on toggling the caret in a field that no longer has the
    // keyboard.
    unschedule("caret");
    caretShown_ = false;
    showText();
}

void TextField::onExit() {
    detachFromKeyboard();
    Node::onExit();
}

void TextField::showText() {
    // An attached empty field shows only the caret, so the placeholder gives way as soon as typing
    // can start.
    const bool showsPlaceholder = text_.empty() && !isAttached();
    const std::string shown = showsPlaceholder ? placeholder_ : text_ + (caretShown_ ? kCaret : "");
    // A boxed field is one line: a longer text would wrap out of its box.
    label_->setString(
        sizedByBox_ ? lastCharactersFitting(shown, label_->getDimensions().width, *label_) : shown);
    label_->setOpacity(showsPlaceholder ? kPlaceholderOpacity : 255);
    // A boxed field takes its size once, while it still has none. An unboxed one follows its label
    // on every change, caret included.
    if (!sizedByBox_ || getContentSize() == Size()) setContentSize(label_->getContentSize());
}

}  // namespace engine
