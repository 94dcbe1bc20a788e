#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// A menu item showing a label. It takes the label's size; while pressed it grows to 1.2 times
// its scale about its centre, and while disabled its text is grey.
class MenuItemLabel : public MenuItem {
public:
    // Scale factor of the pressed look.
    static constexpr float kPressedZoom = 1.2f;
    // Text colour of a disabled item.
    static constexpr Color3B kDisabledColor{126, 126, 126};

    // A new autoreleased item showing `label`; null without a label.
    static MenuItemLabel* create(Label* label, Callback callback = {});

    // The label shown.
    [[nodiscard]] Label* getLabel() const { return label_.get(); }
    // Changes the text and takes the label's new size.
    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return label_->getString(); }

    // Grows the item while pressed.
    void selected() override;
    // Gives the item its scale back.
    void unselected() override;
    // Greys the text while disabled.
    void setEnabled(bool enabled) override;

protected:
    MenuItemLabel() = default;

private:
    RefPtr<Label> label_;
    Color3B enabledColor_;
    float releasedScale_ = 1;
};

}  // namespace engine
