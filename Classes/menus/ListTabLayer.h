#pragma once

#include "ExitCCLayer.h"

// A tab of the player info screen that holds one list of class `List`, created with the tab.
template <typename List>
class ListTabLayer : public ExitCCLayer {
public:
    // The tab's list.
    [[nodiscard]] List* getList() const { return list_; }

protected:
    // Builds the list and adds it; false if it cannot be built.
    bool init() override {
        if (!ExitCCLayer::init()) return false;
        list_ = List::create();
        if (!list_) return false;
        addChild(list_);
        return true;
    }

private:
    List* list_ = nullptr;
};
