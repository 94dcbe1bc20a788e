#pragma once

#include <functional>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/ui/Menu.h"

// A horizontal carousel of menu items. The player drags the whole row sideways; on release it
// glides so that the item nearest the screen centre sits in the middle. A touch that moved no
// more than 10 units is a tap and activates the centred item wherever in the touch band it
// lands. The owner hears of every item that settles in the middle, and up to four decorations
// are hidden while the row moves.
class MenuPage : public engine::Menu {
public:
    // What the owner is told when an item settles in the middle.
    using ItemChangeCallback = std::function<void(engine::MenuItem* item)>;

    // A new autoreleased carousel holding `items`, sized and placed as a new menu.
    static MenuPage* createWithArray(const std::vector<engine::MenuItem*>& items);

    // Moves the child with `tag` to the middle, at once or by a glide; nothing without one.
    void setCenterItemByTag(int tag, bool immediate);
    // Replaces the callback that hears of the item settled in the middle.
    void setItemChangeCallback(ItemChangeCallback callback);
    // Nodes hidden while the row moves; the first three are shown again when it settles, the
    // fourth is left to its owner. Any may be null.
    void setLightEffect(engine::Node* lightSprite, engine::Node* lightLabel,
                        engine::Node* lightSprite2, engine::Node* lightLabel2);
    // The item nearest the middle (the earlier on a tie), or null without items.
    [[nodiscard]] engine::MenuItem* getCenterItem() const;
    // Brings the chosen centre item to the middle: at once (settling before it returns) or by
    // a 0.5 s glide.
    void moveToCenter(bool immediate);
    // The row has settled: the centre item becomes the selected one and the owner is told.
    void tweenItemFinish();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    MenuPage() = default;

    // Whether a screen point lies in the band where the carousel takes touches.
    [[nodiscard]] bool inTouchBand(engine::Vec2 point) const;
    // Logs an event that arrived while no touch was tracked.
    void checkTracking(const char* message) const;
    // The selected item when it is enabled, else null.
    [[nodiscard]] engine::MenuItem* enabledSelectedItem() const;
    void hideDecorations();

    engine::Vec2 lastTouch;
    float touchStartX = 0;
    bool moved = false;
    engine::RefPtr<engine::MenuItem> centerItem;
    ItemChangeCallback itemChangeCallback;
    engine::RefPtr<engine::Node> lightSprite;
    engine::RefPtr<engine::Node> lightLabel;
    engine::RefPtr<engine::Node> lightSprite2;
    engine::RefPtr<engine::Node> lightLabel2;
};
