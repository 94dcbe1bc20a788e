#pragma once

#include "engine/core/RefPtr.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// A menu item drawn by up to three nodes: the normal look, the selected (pressed) look and the
// disabled look. Each look is a child anchored at its bottom-left corner at the item's origin
// (a look may be moved or scaled after it was given). The item takes the size of the normal
// look, its scale included. A selected item shows its selected look, even when disabled (menus
// never select a disabled item, but code may); otherwise a disabled item shows its disabled
// look. Without a selected or disabled look the normal one is shown.
class MenuItemSprite : public MenuItem {
public:
    // A new autoreleased item; `selected` and `disabled` may be null. Null without `normal`.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                  Callback callback = {});
    // A new autoreleased item without a disabled look.
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = {}) {
        return create(normal, selected, nullptr, std::move(callback));
    }

    // Replaces the normal look and takes its size.
    void setNormalImage(Node* image);
    // Replaces the selected look (null for none).
    void setSelectedImage(Node* image);
    // Replaces the disabled look (null for none).
    void setDisabledImage(Node* image);
    [[nodiscard]] Node* getNormalImage() const { return normal_.get(); }
    [[nodiscard]] Node* getSelectedImage() const { return selected_.get(); }
    [[nodiscard]] Node* getDisabledImage() const { return disabled_.get(); }

    // Shows the selected look.
    void selected() override;
    // Shows the normal (or disabled) look.
    void unselected() override;
    // Shows the disabled look while disabled.
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    // Takes the looks; false without a normal look.
    bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void showCurrentLook();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

}  // namespace engine
