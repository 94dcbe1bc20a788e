#pragma once

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// A layer that presses its items. A new menu is as large as the window, is positioned by its
// bottom-left corner at the window centre, and its items sit around its own origin (so an item
// at (0, 0) is at the window centre). It takes one touch at a time at `TouchPriority::Menu` and
// swallows the touches it claims: a touch that begins on an enabled, visible item selects it,
// moving onto another item selects that one instead, and lifting activates the selected item.
class Menu : public Layer {
public:
    // Waiting for a touch, or tracking the touch it claimed.
    enum class State { Waiting, Tracking };

    // Spacing between items when the layout calls name none.
    static constexpr float kDefaultPadding = 5;

    // A new autoreleased menu holding `items` (null entries are skipped).
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    // A new autoreleased empty menu.
    static Menu* create() { return createWithItems({}); }

    // A disabled menu claims no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    [[nodiscard]] State getState() const { return state_; }
    // The item under the current touch (or the one a subclass chose), or null.
    [[nodiscard]] MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    // Stacks the children from top to bottom, centred on the menu's origin.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    // Stacks the children from top to bottom with `padding` between them.
    void alignItemsVerticallyWithPadding(float padding);
    // Lines the children up from left to right, centred on the menu's origin.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    // Lines the children up from left to right with `padding` between them.
    void alignItemsHorizontallyWithPadding(float padding);

    // The top-most visible, enabled item under the touch, or null.
    [[nodiscard]] MenuItem* itemForTouch(const Touch* touch) const;

    // Claims a touch on an item and selects that item.
    bool onTouchBegan(Touch* touch) override;
    // Selects the item now under the finger, if any.
    void onTouchMoved(Touch* touch) override;
    // Activates the item under the finger.
    void onTouchEnded(Touch* touch) override;
    // Unselects the item; nothing is activated.
    void onTouchCancelled(Touch* touch) override;
    // Drops a touch in progress.
    void onExit() override;

protected:
    Menu() = default;
    // Sets up the window-sized, window-centred, touch-enabled menu and adds `items`.
    bool initWithItems(const std::vector<MenuItem*>& items);
    // Whether a new touch may be claimed: waiting, enabled, and this menu and every ancestor
    // visible.
    [[nodiscard]] bool canClaimTouch() const;
    void setState(State state) { state_ = state; }
    void setSelectedItem(MenuItem* item) { selectedItem_ = item; }

private:
    void reportNotTracking(const char* event) const;

    bool enabled_ = true;
    State state_ = State::Waiting;
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace engine
