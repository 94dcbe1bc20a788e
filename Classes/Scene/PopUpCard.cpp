/*
 * Runs the life of a pop-up card: build and slide in, one OK press, slide out, removal, then the
 * owner's callback. Subclasses call initCard first, since it sets the card and the sizes they lay
 * their parts out by, and supply grant(), which runs at the press rather than after the slide.
 */
#include "Scene/PopUpCard.h"

#include "Config/Lang.h"
#include "GameFont.h"
#include "components/MenuItemButton.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"

namespace {
constexpr float kSlideSeconds = 0.3f;
}  // namespace

bool PopUpCard::initCard(const std::string& picture, float scale, float okY) {
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    card = engine::Sprite::create(picture);
    shade = engine::LayerColor::create({39, 36, 21, 128});
    if (!card || !shade) return false;
    // The card on the shade stays solid.
    shade->setCascadeOpacityEnabled(false);
    shade->setIgnoreAnchorPointForPosition(false);
    shade->setAnchorPoint({0.5f, 0.5f});
    shade->setPosition(window.width / 2, window.height / 2);
    addChild(shade);

    cardWidth = card->getContentSize().width;
    cardHeight = card->getContentSize().height;
    card->setScale(scale);
    // Starts out of sight: a card 500 wide at scale 0.8 is centred at -250, so its right edge is
    // at -50. This holds for scales up to 1.
    card->setPosition(-cardWidth / 2, window.height / 2);
    shade->addChild(card);

    engine::Sprite* pressed = engine::Sprite::create("UI/frameBtnBase.png");
    if (pressed) pressed->setScale(0.98f);
    MenuItemButton* ok =
        MenuItemButton::create(Lang::getInstance()->getValueByKey("okBtn"), kGameFont, 34,
                               engine::Sprite::create("UI/frameBtnBase.png"), pressed,
                               [this](engine::MenuItem* sender) { OKBtnClick(sender); });
    okButton = ok;
    okMenu = engine::Menu::createWithItems({ok});
    // Measured in the card's own unscaled size, because the menu is its child and is scaled with
    // it.
    okMenu->setPosition(cardWidth / 2, okY);
    card->addChild(okMenu);

    card->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds, {window.width / 2, window.height / 2}),
        engine::CallFunc::create([this] { arrived(); })));
    return true;
}

void PopUpCard::OKBtnClick(engine::MenuItem* /*sender*/) {
    // One press only: the reward must not be granted again while the card slides out.
    if (granted) return;
    granted = true;
    okMenu->setEnabled(false);
    grant();
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    // OK may be pressed during the slide in; stopping it keeps two moves from competing and means
    // arrived() is then not called.
    card->stopAllActions();
    card->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds, {window.width + cardWidth / 2, window.height / 2}),
        engine::CallFunc::create([this] { finishMoveToRight(); })));
}

void PopUpCard::finishMoveToRight() {
    // Removal may drop the last reference to this pop-up, so it is held until the callback has
    // returned.
    engine::RefPtr<PopUpCard> keep(this);
    removeFromParent();
    if (okCallback) okCallback();
}

engine::Label* addCardLabel(engine::Node* parent, const std::string& text, float size,
                            engine::Color3B colour, float x, float y) {
    engine::Label* label = engine::Label::create(text, kGameFont, size);
    if (!label) return nullptr;
    label->setColor(colour);
    label->setPosition(x, y);
    parent->addChild(label);
    return label;
}
