#pragma once

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// A menu item that steps through several states, each shown by one sub-item (a two-state
// switch, for example). Activating it moves to the next state, wrapping around, and then calls
// its callback, which can read the new state.
class MenuItemToggle : public MenuItem {
public:
    // A new autoreleased toggle in state 0; null without sub-items.
    static MenuItemToggle* create(Callback callback, const std::vector<MenuItem*>& items);

    // The state shown (0 for the first sub-item).
    [[nodiscard]] std::size_t getSelectedIndex() const { return index_; }
    // Shows state `index`; out-of-range indices are ignored.
    void setSelectedIndex(std::size_t index);
    // The sub-item of the current state.
    [[nodiscard]] MenuItem* getSelectedItem() const { return items_[index_].get(); }
    // Number of states.
    [[nodiscard]] std::size_t getItemCount() const { return items_.size(); }

    // Moves to the next state, then calls back.
    void activate() override;
    // Shows the current state's pressed look.
    void selected() override;
    // Shows the current state's normal look.
    void unselected() override;
    // Enables or disables every state.
    void setEnabled(bool enabled) override;

protected:
    MenuItemToggle() = default;

private:
    std::vector<RefPtr<MenuItem>> items_;
    std::size_t index_ = 0;
};

}  // namespace engine
