/*
 * Turns picture file names into sprites and hands them to the sprite item's setup, which treats a
 * null normal look as failure.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

Node* spriteOrNone(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    auto* item = new MenuItemImage();
    if (!item->initWithImages(spriteOrNone(normalFile), spriteOrNone(selectedFile),
                              spriteOrNone(disabledFile), std::move(callback))) {
        Log::write("MenuItemImage: cannot show \"%s\"", normalFile.c_str());
        // The item is not autoreleased yet, so `create` must drop its own reference here or the
        // item would leak.
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

}  // namespace engine
