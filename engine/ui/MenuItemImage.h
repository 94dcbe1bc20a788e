#pragma once

#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace engine {

// A sprite menu item whose looks are loaded from picture files.
class MenuItemImage : public MenuItemSprite {
public:
    // A new autoreleased item; an empty file name means no such look. Null (with a log line)
    // when the normal picture cannot be loaded.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback = {});
    // A new autoreleased item without a disabled look.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback = {}) {
        return create(normalFile, selectedFile, "", std::move(callback));
    }

protected:
    MenuItemImage() = default;
};

}  // namespace engine
