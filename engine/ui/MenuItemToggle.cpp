/*
 * Cycles through sub-items, of which only the current one is attached as a child. Pressing is
 * passed on to that one, while enabling reaches them all, so a state shown later already has the
 * right look.
 */
#include "engine/ui/MenuItemToggle.h"

#include "engine/core/Log.h"
#include "engine/ui/ScaledSize.h"

namespace engine {

MenuItemToggle* MenuItemToggle::create(Callback callback, const std::vector<MenuItem*>& items) {
    auto* toggle = new MenuItemToggle();
    for (MenuItem* item : items) {
        // Null entries are dropped and later ones move down: {a, null, b} gives b index 1.
        if (item) toggle->items_.emplace_back(item);
    }
    if (toggle->items_.empty()) {
        Log::write("MenuItemToggle: no items");
        toggle->release();
        return nullptr;
    }
    toggle->setCallback(std::move(callback));
    // One past the end means nothing is shown yet; left at 0, the next call would return as
    // unchanged and attach no sub-item.
    toggle->index_ = toggle->items_.size();
    toggle->setSelectedIndex(0);
    toggle->autorelease();
    return toggle;
}

void MenuItemToggle::setSelectedIndex(std::size_t index) {
    if (index >= items_.size() || index == index_) return;
    if (index_ < items_.size()) removeChild(items_[index_], false);
    index_ = index;
    MenuItem* shown = items_[index_].get();
    shown->setAnchorPoint({0, 0});
    shown->setPosition(0, 0);
    addChild(shown);
    setContentSize(scaledContentSize(*shown));
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // With three states, index 2 goes to (2 + 1) % 3 = 0.
    setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    getSelectedItem()->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    getSelectedItem()->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (const RefPtr<MenuItem>& item : items_) item->setEnabled(enabled);
}

}  // namespace engine
