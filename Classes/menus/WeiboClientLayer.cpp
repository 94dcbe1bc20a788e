/*
 * Shows two service buttons and replaces itself with a send dialog for the one pressed. Both
 * handlers go through openSender, which adds the new dialog to the chooser's own parent and then
 * removes the chooser. Touch handling comes from the base class, which passes on touches inside
 * kPanel and calls onTouchOutside for the others.
 */
#include "menus/WeiboClientLayer.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItemImage.h"
#include "menus/QXLFreeCoinList.h"
#include "menus/WeiboSenderLayer.h"

namespace {
// The chooser's panel on the screen.
constexpr engine::Rect kPanel(172, 97, 453, 290);
}  // namespace

WeiboClientLayer::WeiboClientLayer() : WeiboDialogLayer(kPanel) {}

WeiboClientLayer* WeiboClientLayer::create() {
    auto* chooser = new WeiboClientLayer();
    chooser->autorelease();
    return chooser->init() ? chooser : nullptr;
}

bool WeiboClientLayer::init() {
    if (!WeiboDialogLayer::init()) return false;
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    if (engine::Sprite* background = engine::Sprite::create("weibo/weibo_choose_bg.png")) {
        background->setPosition(window.width / 2, window.height / 2);
        addChild(background);
    }
    auto* sina =
        engine::MenuItemImage::create("weibo/sina_btn_normal.png", "weibo/sina_btn_selected.png",
                                      [this](engine::MenuItem* item) { onSinaClick(item); });
    auto* qq = engine::MenuItemImage::create("weibo/tecent_btn_normal.png",
                                             "weibo/tecent_btn_selected.png",
                                             [this](engine::MenuItem* item) { onQQClick(item); });
    // Both services must be on offer, so one missing picture makes create return null.
    if (!sina || !qq) return false;
    sina->setPosition(window.width / 2, window.height / 2 + 18);
    qq->setPosition(window.width / 2, window.height / 2 - 89);
    addMenu({sina, qq});
    return true;
}

void WeiboClientLayer::onSinaClick(engine::MenuItem* /*sender*/) {
    openSender(WeiboSenderLayer::kSina);
}

void WeiboClientLayer::onQQClick(engine::MenuItem* /*sender*/) {
    openSender(WeiboSenderLayer::kQQ);
}

void WeiboClientLayer::openSender(int type) {
    // Removing the chooser may drop its last other reference, so this one keeps it alive until the
    // function returns.
    engine::RefPtr<WeiboClientLayer> keep(this);
    WeiboSenderLayer* sender = WeiboSenderLayer::create();
    if (sender && getParent()) {
        // The type must be set before addChild, since the send dialog builds its title from it on
        // entering. The parent must also be used before removeFromParent clears it.
        sender->setType(type);
        sender->setPosition(0, 0);
        getParent()->addChild(sender, QXLFreeCoinList::kDialogZOrder);
    }
    removeFromParent();
}

void WeiboClientLayer::onTouchOutside() {
    removeFromParent();
}
