/*
 * Holds up to three looks as children and shows one at a time by visibility. Each setter and state
 * change first stores the new look or flag, then calls `showCurrentLook`, which works out the
 * choice afresh from the flags and the looks present.
 */
#include "engine/ui/MenuItemSprite.h"

#include "engine/core/Log.h"
#include "engine/ui/ScaledSize.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    auto* item = new MenuItemSprite();
    if (!item->initWithImages(normal, selected, disabled, std::move(callback))) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled,
                                    Callback callback) {
    // Checked before anything is stored or attached, so a failed call leaves the item without a
    // callback or children.
    if (!normal) {
        Log::write("MenuItemSprite: no normal image");
        return false;
    }
    setCallback(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Removing the normal look keeps the size it gave the item, and so the touch area.
    if (image) setContentSize(scaledContentSize(*image));
    showCurrentLook();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
    showCurrentLook();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
    showCurrentLook();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showCurrentLook();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showCurrentLook();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showCurrentLook();
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    // Giving the same node again returns before its anchor and position are reset, so later
    // adjustments to it survive.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (!image) return;
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    addChild(image);
}

void MenuItemSprite::showCurrentLook() {
    // A selected look set by code shows even on a disabled item (a lit star, a chosen block).
    Node* shown = normal_.get();
    // A disabled item that is also selected takes this branch if it has a selected look; without
    // one it falls through to the disabled look.
    if (isSelected() && selected_) {
        shown = selected_.get();
    } else if (!isEnabled() && disabled_) {
        shown = disabled_.get();
    }
    for (Node* look : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (look) look->setVisible(look == shown);
    }
}

}  // namespace engine
