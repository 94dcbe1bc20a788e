/*
 * Takes touches at modal priority, swallows them, and drives its menu by hand. A touch that begins
 * inside menuArea_ is offered to the menu, and later events are forwarded only while the menu is
 * in its tracking state.
 */
#include "menus/WeiboDialogLayer.h"

#include "engine/input/Touch.h"

bool WeiboDialogLayer::init() {
    if (!Layer::init()) return false;
    setTouchMode(engine::TouchMode::Targeted);
    setTouchPriority(engine::TouchPriority::Modal);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void WeiboDialogLayer::addMenu(const std::vector<engine::MenuItem*>& items) {
    menu_ = engine::Menu::createWithItems(items);
    // The dialog hands its touches to the menu itself.
    menu_->setTouchEnabled(false);
    menu_->setPosition(0, 0);
    addChild(menu_, 0, kMenuTag);
}

// The result of the menu's onTouchBegan is ignored, so its state tells whether the touch hit an
// item.
bool WeiboDialogLayer::menuTracks() const {
    return menu_ && menu_->getState() == engine::Menu::State::Tracking;
}

bool WeiboDialogLayer::onTouchBegan(engine::Touch* touch) {
    if (menuArea_.containsPoint(touch->getLocation())) {
        if (menu_) menu_->onTouchBegan(touch);
    } else {
        onTouchOutside();
    }
    return true;
}

void WeiboDialogLayer::onTouchMoved(engine::Touch* touch) {
    if (menuTracks()) menu_->onTouchMoved(touch);
}

void WeiboDialogLayer::onTouchEnded(engine::Touch* touch) {
    if (!menuTracks()) return;
    // The menu may close the dialog while it presses its button.
    engine::RefPtr<WeiboDialogLayer> keep(this);
    if (menuArea_.containsPoint(touch->getLocation())) {
        menu_->onTouchEnded(touch);
    } else {
        // Released outside the area, the touch is cancelled so that the menu stops tracking
        // without pressing a button.
        menu_->onTouchCancelled(touch);
    }
}

void WeiboDialogLayer::onTouchCancelled(engine::Touch* touch) {
    if (menuTracks()) menu_->onTouchCancelled(touch);
}
