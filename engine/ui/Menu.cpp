/*
 * Presses menu items by running a two-state machine over one touch, and lays the items out in rows
 * or columns. A touch is claimed just while waiting; onTouchBegan then moves to tracking, and
 * lifting, cancelling or leaving the scene moves back. An item gets selected() when the touch
 * reaches it and unselected() when the touch leaves it or finishes. The layout methods take no
 * part in this and place the children in list order.
 */
#include "engine/ui/Menu.h"

#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScaledSize.h"

namespace engine {

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    menu->initWithItems(items);
    menu->autorelease();
    return menu;
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    Layer::init();
    const Director& director = Director::getInstance();
    const Size visible = director.getVisibleSize();
    // The visible area need not start at zero: with origin (0, 40) and size 640 x 480 the menu
    // sits at (320, 280).
    setPosition(director.getVisibleOrigin() + Vec2(visible.width / 2, visible.height / 2));
    setTouchMode(TouchMode::Targeted);
    setTouchPriority(TouchPriority::Menu);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    for (MenuItem* item : items) {
        if (item) addChild(item, item->getLocalZOrder(), item->getTag());
    }
    return true;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const auto& children = getChildren();
    // Starts one padding short because the loop adds one per child, while n children have n - 1
    // gaps. Heights 20 and 40 with padding 5 give -5 + 25 + 45 = 65, so top is 32.5 and the
    // positions are 22.5 and -12.5.
    float height = children.empty() ? 0 : -padding;
    for (const auto& child : children) height += scaledContentSize(*child).height + padding;
    float top = height / 2;
    for (const auto& child : children) {
        const float h = scaledContentSize(*child).height;
        child->setPosition(0, top - h / 2);
        top -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const auto& children = getChildren();
    float width = children.empty() ? 0 : -padding;
    for (const auto& child : children) width += scaledContentSize(*child).width + padding;
    float left = -width / 2;
    for (const auto& child : children) {
        const float w = scaledContentSize(*child).width;
        child->setPosition(left + w / 2, 0);
        left += w + padding;
    }
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const auto& children = getChildren();
    // Goes from last to first, so that of two overlapping items the one drawn later wins. Children
    // that are not menu items fail the cast and are passed over.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(touch->getLocation())) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::canClaimTouch() const {
    if (state_ != State::Waiting || !enabled_) return false;
    // A node's own flag says nothing of its ancestors, so a menu inside a hidden parent is caught
    // by walking up.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!canClaimTouch()) return false;
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    selectedItem_->selected();
    state_ = State::Tracking;
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (state_ != State::Tracking) reportNotTracking("moved");
    MenuItem* item = itemForTouch(touch);
    // Also true when the touch was off the items and still is, both being null.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    // May become null; the touch stays claimed and can slide back onto an item.
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* /*touch*/) {
    if (state_ != State::Tracking) reportNotTracking("ended");
    state_ = State::Waiting;
    // State and selection are cleared before activate() runs, so if its callback removes this
    // menu, onExit finds no touch to undo. The local reference keeps the item alive through the
    // callback.
    RefPtr<MenuItem> item = std::move(selectedItem_);
    if (!item) return;
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled(Touch* /*touch*/) {
    if (state_ != State::Tracking) reportNotTracking("cancelled");
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::Waiting;
}

void Menu::onExit() {
    // Acts as a cancel when the menu leaves in mid-touch, so that the item does not come back
    // still looking pressed.
    if (state_ == State::Tracking && selectedItem_) {
        selectedItem_->unselected();
        selectedItem_ = nullptr;
    }
    state_ = State::Waiting;
    Layer::onExit();
}

void Menu::reportNotTracking(const char* event) const {
    Log::write("Menu: touch %s while not tracking", event);
}

}  // namespace engine
