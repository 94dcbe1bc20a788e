/*
 * Dragging moves the menu node itself while the items keep their own positions, so an item's place
 * on screen is its x plus the menu's. A touch runs from onTouchBegan through onTouchMoved to
 * onTouchEnded, which picks the nearest item as centerItem and calls moveToCenter; that ends in
 * tweenItemFinish, at once or after the glide. The new item becomes the selected one in
 * tweenItemFinish, so until then a touch still acts on the one settled before.
 */
#include "components/MenuPage.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace {
// A touch that strays further than this sideways is a drag, not a tap.
constexpr int kTapSlop = 10;
// Height of the band that takes touches, and how far its corner sits from the menu's.
constexpr float kBandHeight = 240;
constexpr float kBandOffset = 100;
constexpr float kGlideSeconds = 0.5f;
}  // namespace

MenuPage* MenuPage::createWithArray(const std::vector<engine::MenuItem*>& items) {
    auto* page = new MenuPage();
    page->initWithItems(items);
    page->autorelease();
    return page;
}

void MenuPage::setCenterItemByTag(int tag, bool immediate) {
    auto* item = dynamic_cast<engine::MenuItem*>(getChildByTag(tag));
    if (!item) return;
    centerItem = item;
    moveToCenter(immediate);
}

void MenuPage::setItemChangeCallback(ItemChangeCallback callback) {
    itemChangeCallback = std::move(callback);
}

void MenuPage::setLightEffect(engine::Node* sprite, engine::Node* label, engine::Node* sprite2,
                              engine::Node* label2) {
    lightSprite = sprite;
    lightLabel = label;
    lightSprite2 = sprite2;
    lightLabel2 = label2;
}

engine::MenuItem* MenuPage::getCenterItem() const {
    const float middle = getContentSize().width / 2;
    engine::MenuItem* nearest = nullptr;
    int nearestDistance = std::numeric_limits<int>::max();
    for (const auto& child : getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child.get());
        if (!item) continue;
        // Cutting to int makes distances of 10.2 and 10.9 tie at 10, and the strict comparison
        // below then keeps the earlier child.
        const int distance =
            static_cast<int>(std::fabs(item->getPositionX() + getPositionX() - middle));
        if (distance < nearestDistance) {
            nearest = item;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void MenuPage::moveToCenter(bool immediate) {
    if (!centerItem) return;
    // Solves item x + menu x = width / 2: with a width of 800 and an item at 700, the menu goes to
    // -300.
    const float targetX = getContentSize().width / 2 - centerItem->getPositionX();
    // An earlier glide has to end here, or it would go on moving the row and settle it a second
    // time.
    stopAllActions();
    if (immediate) {
        setPosition(targetX, getPositionY());
        tweenItemFinish();
        return;
    }
    runAction(
        engine::Sequence::create(engine::MoveTo::create(kGlideSeconds, {targetX, getPositionY()}),
                                 engine::CallFunc::create([this] { tweenItemFinish(); })));
}

void MenuPage::tweenItemFinish() {
    if (!centerItem) return;
    // The old item is unselected before the new one is selected, so settling on the same item
    // again leaves it selected.
    if (engine::MenuItem* old = enabledSelectedItem()) old->unselected();
    setSelectedItem(centerItem);
    if (centerItem->isEnabled()) centerItem->selected();
    if (itemChangeCallback) itemChangeCallback(centerItem);
    // Shown after the callback, so the owner's new texts are in place by then. lightLabel2 is left
    // out because the callback may want it hidden.
    for (engine::Node* node : {lightSprite.get(), lightLabel.get(), lightSprite2.get()}) {
        if (node) node->setVisible(true);
    }
}

bool MenuPage::onTouchBegan(engine::Touch* touch) {
    if (!inTouchBand(touch->getLocation()) || !canClaimTouch()) return false;
    // Catching the row in mid-glide also drops the pending tweenItemFinish; the release starts a
    // new glide.
    stopAllActions();
    lastTouch = touch->getLocation();
    touchStartX = lastTouch.x;
    moved = false;
    if (engine::MenuItem* item = enabledSelectedItem()) item->selected();
    setState(State::Tracking);
    return true;
}

void MenuPage::onTouchMoved(engine::Touch* touch) {
    checkTracking("[MenuPage ccTouchMoved] -- invalid state");
    const engine::Vec2 location = touch->getLocation();
    // Measured from the first point, not summed up, so a drag that comes back within the slop is a
    // tap again. Cutting to int means 10.9 is still a tap and 11 is a drag.
    moved = static_cast<int>(std::fabs(touchStartX - location.x)) > kTapSlop;
    setPosition(getPositionX() + location.x - lastTouch.x, getPositionY());
    lastTouch = location;
    engine::MenuItem* item = enabledSelectedItem();
    if (item && moved) item->unselected();
    // Even a move within the slop hides these; the glide after the release shows the first three
    // again.
    hideDecorations();
}

void MenuPage::onTouchEnded(engine::Touch* /*touch*/) {
    checkTracking("[MenuPage ccTouchEnded] -- invalid state");
    // The item's callback may replace the scene and release this menu, so a reference is held for
    // the lines after activate.
    engine::RefPtr<MenuPage> keep(this);
    if (engine::MenuItem* item = getSelectedItem(); item && !moved) item->activate();
    setState(State::Waiting);
    centerItem = getCenterItem();
    // A tap glides too, even when the row is already centred, so the owner is told again when it
    // ends.
    if (centerItem) moveToCenter(false);
}

void MenuPage::onTouchCancelled(engine::Touch* /*touch*/) {
    checkTracking("[MenuPage ccTouchCancelled] -- invalid state");
    if (engine::MenuItem* item = enabledSelectedItem()) item->unselected();
    setState(State::Waiting);
}

bool MenuPage::inTouchBand(engine::Vec2 point) const {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const engine::Size size = getContentSize();
    // Based on the screen and not on the menu's position, so the band stays put while the row is
    // dragged. With screen and menu both 800 x 480 it spans x 100 to 900 and y 100 to 340.
    const float left = visible.width / 2 + kBandOffset - size.width / 2;
    const float bottom = visible.height / 2 + kBandOffset - size.height / 2;
    return engine::Rect(left, bottom, size.width, kBandHeight).containsPoint(point);
}

void MenuPage::checkTracking(const char* message) const {
    ENGINE_ASSERT(getState() == State::Tracking, message);
}

engine::MenuItem* MenuPage::enabledSelectedItem() const {
    engine::MenuItem* item = getSelectedItem();
    return item && item->isEnabled() ? item : nullptr;
}

void MenuPage::hideDecorations() {
    for (engine::Node* node :
         {lightSprite.get(), lightLabel.get(), lightSprite2.get(), lightLabel2.get()}) {
        if (node) node->setVisible(false);
    }
}
