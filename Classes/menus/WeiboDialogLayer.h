#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"

// What the two share dialogs have in common: they take every touch before any menu below
// them, and hand to their own menu (tag 0) only the touches inside one rectangle of the
// screen.
class WeiboDialogLayer : public engine::Layer {
public:
    // Tag of the dialog's menu.
    static constexpr int kMenuTag = 0;

    // Claims every touch; one inside the rectangle goes to the menu.
    bool onTouchBegan(engine::Touch* touch) override;
    // Moves the menu's touch along.
    void onTouchMoved(engine::Touch* touch) override;
    // Lets the menu press its button when the touch ends inside the rectangle.
    void onTouchEnded(engine::Touch* touch) override;
    // Lets go of the menu's touch.
    void onTouchCancelled(engine::Touch* touch) override;

protected:
    // Where on the screen the menu may be touched.
    explicit WeiboDialogLayer(engine::Rect menuArea) : menuArea_(menuArea) {}
    // Sets up the layer as a swallowing modal touch handler.
    bool init() override;
    // Adds the dialog's menu of `items`, placed at the origin.
    void addMenu(const std::vector<engine::MenuItem*>& items);
    // A touch that began outside the rectangle.
    virtual void onTouchOutside() {}

private:
    [[nodiscard]] bool menuTracks() const;

    engine::Rect menuArea_;
    engine::RefPtr<engine::Menu> menu_;
};
