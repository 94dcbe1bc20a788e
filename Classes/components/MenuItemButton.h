#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/ui/MenuItemSprite.h"

// A button: a menu item drawn by a normal and a pressed picture with a text centred on it.
class MenuItemButton : public engine::MenuItemSprite {
public:
    // A new autoreleased button showing `text`; `callback` runs when it is pressed. Null
    // without a normal picture.
    static MenuItemButton* create(const std::string& text, const std::string& fontName,
                                  float fontSize, engine::Node* normalSprite,
                                  engine::Node* selectedSprite, Callback callback);

    // Shows `text` in `fontName` at `fontSize`, centred on the button; the label is made on
    // first use.
    void setLabel(const std::string& text, const std::string& fontName, float fontSize);
    // The text label, or null before the first `setLabel` (or when its font cannot be opened).
    [[nodiscard]] engine::Label* getLabel() const { return label.get(); }

private:
    MenuItemButton() = default;

    engine::RefPtr<engine::Label> label;
};
