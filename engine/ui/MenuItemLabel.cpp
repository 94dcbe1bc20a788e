/*
 * Wraps a label as the item's only look: the item copies the label's scaled size, and shows its
 * states by changing its own scale and the label's colour.
 */
#include "engine/ui/MenuItemLabel.h"

#include "engine/core/Log.h"
#include "engine/ui/ScaledSize.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Label* label, Callback callback) {
    if (!label) {
        Log::write("MenuItemLabel: no label");
        return nullptr;
    }
    auto* item = new MenuItemLabel();
    item->setCallback(std::move(callback));
    item->label_ = label;
    item->enabledColor_ = label->getColor();
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    item->addChild(label);
    item->setContentSize(scaledContentSize(*label));
    item->autorelease();
    return item;
}

void MenuItemLabel::setString(const std::string& text) {
    label_->setString(text);
    setContentSize(scaledContentSize(*label_));
}

void MenuItemLabel::selected() {
    // Without this check a second call at scale 1 would store 1.2 as the released scale and grow
    // the item to 1.44.
    if (!isSelected()) {
        releasedScale_ = getScale();
        setScale(releasedScale_ * kPressedZoom);
    }
    MenuItem::selected();
}

void MenuItemLabel::unselected() {
    if (isSelected()) setScale(releasedScale_);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Disabling twice must stop here, or the grey would be saved as the enabled colour.
    if (enabled == isEnabled()) return;
    if (!enabled) enabledColor_ = label_->getColor();
    label_->setColor(enabled ? enabledColor_ : kDisabledColor);
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
