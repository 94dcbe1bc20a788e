#pragma once

#include <functional>

#include "engine/core/RefPtr.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemSprite;
class Sprite;
}  // namespace engine

// The help pages shown once before the first game: five pictures paged with back and forward
// buttons over a dark veil; the forward button turns into OK on the last page. While shown it
// takes every touch, so nothing below reacts.
class HelpLayer : public engine::LayerColor {
public:
    // Tags of the children.
    static constexpr int kBackTag = 100;
    static constexpr int kForwardTag = 101;
    static constexpr int kPageTag = 102;
    // The number of pages.
    static constexpr int kPageCount = 5;

    // A new autoreleased help layer on page 1.
    static HelpLayer* create();

    // What runs once when OK on the last page closes the help.
    void setOkCallback(std::function<void()> callback) { okCallback = std::move(callback); }
    // The page shown (1 to 5).
    [[nodiscard]] int getPage() const { return page; }

    // Shows the next page; on the last page closes the help and calls the OK callback.
    void onForwardClick(engine::MenuItem* sender);
    // Shows the previous page.
    void onBackClick(engine::MenuItem* sender);

    // A touch goes to the buttons; the layer takes it whatever they answer.
    bool onTouchBegan(engine::Touch* touch) override;
    // Passed on when the buttons took the touch.
    void onTouchMoved(engine::Touch* touch) override;
    // Passed on when the buttons took the touch.
    void onTouchEnded(engine::Touch* touch) override;
    // Passed on when the buttons took the touch.
    void onTouchCancelled(engine::Touch* touch) override;

private:
    HelpLayer() = default;
    void build();
    void showPage();
    // Takes the page shown out of the texture cache: the pages are shown once in a player's
    // life, and one at a time.
    void dropPage() const;
    void setForwardPicture(const char* file);

    engine::RefPtr<engine::Menu> menu;
    bool menuTookTouch = false;
    int page = 1;
    std::function<void()> okCallback;
};
