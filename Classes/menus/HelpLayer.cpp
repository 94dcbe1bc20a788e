/*
 * Steps a page number with two menu buttons and keeps one tagged sprite showing the matching
 * picture, so the sprite and the buttons are built once and only changed afterwards. The layer
 * registers for touches itself and passes them to the menu by hand; menuTookTouch carries the
 * menu's answer from the start of a touch to its end. Pressing forward past the last page releases
 * the picture, removes the layer and then runs the OK callback.
 */
#include "menus/HelpLayer.h"

#include <string>

#include "engine/input/TouchHandler.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "menus/MenuLooks.h"

namespace {

constexpr engine::Color4B kVeil{39, 36, 21, 200};
constexpr float kButtonGap = 450;
const char* const kForwardPicture = "UI/button_end_continue.png";
const char* const kOkPicture = "UI/btn_OK.png";

std::string pagePicture(int page) {
    return "tutorial/" + std::to_string(page) + ".png";
}

}  // namespace

HelpLayer* HelpLayer::create() {
    auto* layer = new HelpLayer();
    layer->autorelease();
    layer->init();
    layer->initWithColor(kVeil, {});
    // The pages and buttons on the veil stay solid.
    layer->setCascadeOpacityEnabled(false);
    layer->build();
    return layer;
}

void HelpLayer::build() {
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    if (engine::Sprite* picture = engine::Sprite::create(pagePicture(page))) {
        picture->setPosition(size.width / 2, size.height / 2);
        addChild(picture, 0, kPageTag);
    }
    engine::MenuItemSprite* back =
        menulooks::pictureButton("UI/button_end_menu.png", menulooks::kDialogButton,
                                 [this](engine::MenuItem* sender) { onBackClick(sender); });
    engine::MenuItemSprite* forward =
        menulooks::pictureButton(kForwardPicture, menulooks::kDialogButton,
                                 [this](engine::MenuItem* sender) { onForwardClick(sender); });
    if (back) {
        // The buttons are found again by tag when their look or visibility has to change. Back
        // starts hidden because the first page has nothing before it.
        back->setTag(kBackTag);
        back->setVisible(false);
    }
    if (forward) forward->setTag(kForwardTag);
    menu = engine::Menu::createWithItems({back, forward});
    menu->alignItemsHorizontallyWithPadding(kButtonGap);
    menu->setPosition(size.width / 2, size.height / 2);
    addChild(menu.get());

    setTouchMode(engine::TouchMode::Targeted);
    setTouchPriority(engine::TouchPriority::Modal);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

// The page number moves first and the rest follows from it. From page 4 a press gives 5, which is
// shown with the OK picture; the next press gives 6, which has no picture, so the layer closes
// without reaching showPage.
void HelpLayer::onForwardClick(engine::MenuItem*) {
    ++page;
    if (engine::Node* back = menu->getChildByTag(kBackTag)) back->setVisible(true);
    if (page == kPageCount) setForwardPicture(kOkPicture);
    if (page > kPageCount) {
        // The touch end that pressed OK holds the layer until it returns.
        std::function<void()> callback = okCallback;
        // Needs the page sprite, so it runs while the layer is still whole.
        dropPage();
        removeFromParent(false);
        if (callback) callback();
        return;
    }
    showPage();
}

// There is no lower limit here: hiding the button on page 1 is what keeps the number from reaching
// 0.
void HelpLayer::onBackClick(engine::MenuItem*) {
    --page;
    if (page == 1) {
        if (engine::Node* back = menu->getChildByTag(kBackTag)) back->setVisible(false);
    }
    // Only the step from 5 to 4 has to undo the OK picture; on lower pages the button already
    // shows continue.
    if (page == kPageCount - 1) setForwardPicture(kForwardPicture);
    showPage();
}

void HelpLayer::showPage() {
    // Must come before setTexture, because dropPage asks the sprite which texture to remove;
    // afterwards it would remove the new page instead. If the new picture cannot be loaded, the
    // sprite keeps the old one.
    dropPage();
    auto* picture = static_cast<engine::Sprite*>(getChildByTag(kPageTag));
    engine::Texture* texture = engine::TextureCache::getInstance().addImage(pagePicture(page));
    if (picture && texture) picture->setTexture(texture);
}

void HelpLayer::dropPage() const {
    if (const auto* picture = static_cast<engine::Sprite*>(getChildByTag(kPageTag))) {
        engine::TextureCache::getInstance().removeTexture(picture->getTexture());
    }
}

void HelpLayer::setForwardPicture(const char* file) {
    auto* forward = static_cast<engine::MenuItemSprite*>(menu->getChildByTag(kForwardTag));
    if (forward) menulooks::setButtonPictures(forward, file, menulooks::kDialogButton);
}

bool HelpLayer::onTouchBegan(engine::Touch* touch) {
    // The answer is kept because the layer claims the touch either way, and the later events must
    // reach the menu only if it accepted this one.
    menuTookTouch = menu->onTouchBegan(touch);
    return true;
}

void HelpLayer::onTouchMoved(engine::Touch* touch) {
    if (menuTookTouch) menu->onTouchMoved(touch);
}

void HelpLayer::onTouchEnded(engine::Touch* touch) {
    // OK removes the layer from its parent, which may hold its last reference.
    engine::RefPtr<HelpLayer> self(this);
    if (menuTookTouch) menu->onTouchEnded(touch);
    // Written after the button's callback has run, possibly after the layer left its parent, so
    // `self` must still be alive here.
    menuTookTouch = false;
}

void HelpLayer::onTouchCancelled(engine::Touch* touch) {
    if (menuTookTouch) menu->onTouchCancelled(touch);
    menuTookTouch = false;
}
