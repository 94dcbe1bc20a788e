/*
 * Shows the post text with a send button and hands the text to the host for the chosen service.
 * The contents are built on first entry rather than in create, because the title depends on the
 * type, which the opener sets in between. Sending closes the dialog first and then calls the host.
 */
#include "menus/WeiboSenderLayer.h"

#include "Config/Lang.h"
#include "GameFont.h"
#include "HostBridge.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "menus/MenuButtons.h"

namespace {
// The send button's area on the screen.
constexpr engine::Rect kSendButton(630, 10, 145, 62);

// Null for an unknown type, which initUIScence turns into an empty title.
const char* titleKey(int type) {
    switch (type) {
        case WeiboSenderLayer::kSina:
            return "weibo_title_sina";
        case WeiboSenderLayer::kQQ:
            return "weibo_title_qq";
        default:
            return nullptr;
    }
}
}  // namespace

WeiboSenderLayer::WeiboSenderLayer() : WeiboDialogLayer(kSendButton) {}

WeiboSenderLayer* WeiboSenderLayer::create() {
    auto* dialog = new WeiboSenderLayer();
    dialog->autorelease();
    // Runs only the shared touch setup; onEnter builds what is seen.
    return dialog->WeiboDialogLayer::init() ? dialog : nullptr;
}

void WeiboSenderLayer::onEnter() {
    setKeypadEnabled(true);
    // Entering the scene again must not add a second set of children.
    if (!built_) initUIScence(type_);
    WeiboDialogLayer::onEnter();
}

void WeiboSenderLayer::initUIScence(int type) {
    built_ = true;
    type_ = type;
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    if (engine::Sprite* background = engine::Sprite::create("weibo/weibo_send_bg.png")) {
        background->setScaleX(0.8333333f);
        background->setScaleY(0.75f);
        background->setPosition(window.width / 2, window.height / 2);
        addChild(background);
    }
    const char* key = titleKey(type);
    if (engine::Label* title = engine::Label::create(
            key ? Lang::getInstance()->getValueByKey(key) : "", kGameFont, 26)) {
        title->setColor(engine::Color3B::black());
        title->setPosition(100, window.height - 25);
        addChild(title);
    }
    if (engine::Label* post =
            engine::Label::create(Lang::getInstance()->getValueByKey("weibo_content"), kGameFont,
                                  24, {742, 322.5f}, engine::TextHAlignment::Left)) {
        post->setColor(engine::Color3B::black());
        post->setPosition(window.width / 2, window.height / 2);
        addChild(post);
    }
    engine::MenuItemSprite* send =
        scaledButton("weibo/weibo_send.png", "weibo/weibo_send.png", 0.8f,
                     [this](engine::MenuItem* item) { onSenderClick(item); });
    // Without its picture there is no menu at all, and the back key still closes the dialog.
    if (!send) return;
    send->setPosition(window.width - 100, 40);
    addMenu({send});
}

void WeiboSenderLayer::onSenderClick(engine::MenuItem* /*sender*/) {
    // Holds the dialog past removeFromParent, because type_ is read afterwards. With a type that
    // is neither service, the dialog closes and nothing is sent.
    engine::RefPtr<WeiboSenderLayer> keep(this);
    removeFromParent();
    const std::string& text = Lang::getInstance()->getValueByKey("weibo_content");
    if (type_ == kSina) {
        HostBridge::getInstance()->callSinaWeibo(text);
    } else if (type_ == kQQ) {
        HostBridge::getInstance()->callQQWeibo(text);
    }
}

void WeiboSenderLayer::onBackKey() {
    removeFromParent();
}
