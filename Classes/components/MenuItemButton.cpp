/*
 * Puts a text label over a sprite menu item, with creation and later text changes both going
 * through setLabel(). The label member tells that method whether to make a label or update the
 * present one.
 */
#include "components/MenuItemButton.h"

namespace {
// The text is drawn over both pictures.
constexpr int kLabelZOrder = 1;
}  // namespace

MenuItemButton* MenuItemButton::create(const std::string& text, const std::string& fontName,
                                       float fontSize, engine::Node* normalSprite,
                                       engine::Node* selectedSprite, Callback callback) {
    auto* button = new MenuItemButton();
    if (!button->initWithImages(normalSprite, selectedSprite, nullptr, std::move(callback))) {
        // Not yet in the autorelease pool, so the failed button has to be released by hand.
        button->release();
        return nullptr;
    }
    button->autorelease();
    button->setLabel(text, fontName, fontSize);
    return button;
}

void MenuItemButton::setLabel(const std::string& text, const std::string& fontName,
                              float fontSize) {
    if (label) {
        label->setFontName(fontName);
        label->setFontSize(fontSize);
        label->setString(text);
    } else {
        label = engine::Label::create(text, fontName, fontSize);
        // The button stays usable without text, and the next setLabel() tries again.
        if (!label) return;
        addChild(label, kLabelZOrder);
    }
    // Centres the label on the button: a size of 200 by 80 puts it at (100, 40).
    const engine::Size size = getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
}
