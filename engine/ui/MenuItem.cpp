/*
 * Keeps the pressed flag, the enabled flag and the callback that other menu items build on, and
 * tests points against a touch area scaled about the item's middle.
 */
#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    item->setCallback(std::move(callback));
    item->autorelease();
    return item;
}

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may replace itself or drop the last owner of this item.
    RefPtr<MenuItem> keep(this);
    Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

Rect MenuItem::getHitRect() const {
    const Size& size = getContentSize();
    // A 100 x 40 item at scale 0.5 gets a 50 x 20 area at (25, 10); at scale 2 the origin is (-50,
    // -20).
    const Size hit = size * hitAreaScale_;
    return {(size.width - hit.width) / 2, (size.height - hit.height) / 2, hit.width, hit.height};
}

bool MenuItem::hitTest(Vec2 worldPoint) const {
    return getHitRect().containsPoint(convertToNodeSpace(worldPoint));
}

}  // namespace engine
