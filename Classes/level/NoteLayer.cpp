/*
 * Runs a message card from slide-in to removal. The layer claims each touch and forwards it by
 * hand to the OK button's menu, whose item calls OKBtnClick. That starts the slide-out and makes
 * the grants at once, while finish removes the note and calls okCallback after the slide.
 */
#include "level/NoteLayer.h"

#include "Config/Lang.h"
#include "GameFont.h"
#include "components/MenuItemButton.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Transition.h"
#include "level/BigLevelLayer.h"
#include "player/ItemManager.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {
constexpr float kSlideSeconds = 0.3f;
constexpr int kGrantedCoins = 500;
constexpr float kFadeSeconds = 0.5f;
// Only a touch that ends here presses OK: the button's area on the screen.
constexpr engine::Rect kOkRect(334, 133, 117, 50);
}  // namespace

NoteLayer* NoteLayer::create() {
    auto* note = new NoteLayer();
    note->autorelease();
    // On failure the note is already in the autorelease pool, which frees it, so the caller gets
    // null and has nothing to release.
    return note->init() ? note : nullptr;
}

bool NoteLayer::init() {
    Layer::init();
    setTouchMode(engine::TouchMode::Targeted);
    setTouchPriority(engine::TouchPriority::Modal);
    // Together with onTouchBegan returning true, this keeps touches from reaching what lies under
    // the note.
    setSwallowsTouches(true);
    setTouchEnabled(true);

    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    addChild(engine::LayerColor::create({39, 36, 21, 128}));
    card = engine::Sprite::create("localeRes/cn/msgFrame.png");
    if (!card) return false;
    // In front of the dim layer rather than inside it, so the card does not take its opacity.
    addChild(card, 1);
    const engine::Size cardSize = card->getContentSize();

    content = engine::Label::create("", kGameFont, 28, {350, 300}, engine::TextHAlignment::Left);
    if (content) {
        content->setColor({197, 84, 41});
        content->setPosition(cardSize.width / 2 + 5, cardSize.height / 2 - 70);
        card->addChild(content, 0, kContentTag);
    }

    engine::Sprite* pressed = engine::Sprite::create("UI/frameBtnBase.png");
    if (pressed) pressed->setScale(0.99f);
    MenuItemButton* ok =
        MenuItemButton::create(Lang::getInstance()->getValueByKey("okBtn"), kGameFont, 34,
                               engine::Sprite::create("UI/frameBtnBase.png"), pressed,
                               [this](engine::MenuItem* button) { OKBtnClick(button); });
    menu = engine::Menu::createWithItems({ok});
    // The note hands its touches to the menu itself.
    menu->setTouchEnabled(false);
    menu->setPosition(cardSize.width / 2, 70);
    card->addChild(menu, 0, kMenuTag);

    // Starts with the card's right edge at the screen's left edge: a card 400 wide begins with its
    // centre at x -200.
    card->setPosition(-cardSize.width / 2, window.height / 2);
    card->runAction(engine::MoveTo::create(kSlideSeconds, {window.width / 2, window.height / 2}));
    return true;
}

void NoteLayer::setContent(const std::string& text) {
    if (content) content->setString(text);
}

void NoteLayer::setOkCallback(std::function<void()> callback) {
    okCallback = std::move(callback);
}

void NoteLayer::OKBtnClick(engine::MenuItem* /*button*/) {
    // One press only: the grant must not be repeated while the card slides out.
    menu->setEnabled(false);
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    // OK can be pressed during the slide-in, and two moves running at once would pull the card
    // both ways.
    card->stopAllActions();
    card->runAction(engine::Sequence::create(
        engine::MoveTo::create(
            kSlideSeconds, {card->getContentSize().width / 2 + window.width, window.height / 2}),
        engine::CallFunc::create([this] { finish(); })));
    if (noteType == NoteWelcome) {
        // The welcome coins and the step are one save.
        const SqlTool::SaveGroup step;
        // `step` lives to the end of this branch, so both the coin save and the step save run
        // while the group is open.
        grantCoins();
        // Ends the welcome state that BigLevelLayer::isWelcoming tests.
        UserData::getInstance()->setTuturialStep(2);
        SqlTool::getInstance()->updateTuturialStep(2);
    } else if (noteType == NoteChapterPassed) {
        grantCoins();
        engine::Director::getInstance().replaceScene(
            engine::TransitionFade::create(kFadeSeconds, BigLevelLayer::scene()));
    }
}

void NoteLayer::finish() {
    // Removal may drop the last other reference to the note, and okCallback is still read after
    // it.
    engine::RefPtr<NoteLayer> keep(this);
    removeFromParent();
    if (okCallback) okCallback();
}

void NoteLayer::grantCoins() {
    SqlTool::getInstance()->saveCoin(ItemManager::getInstance()->addCoin(kGrantedCoins));
}

bool NoteLayer::onTouchBegan(engine::Touch* touch) {
    // The menu may decline a touch that misses the button, but the note claims it all the same.
    // The later handlers therefore check that the menu is tracking before passing anything on.
    menu->onTouchBegan(touch);
    return true;
}

void NoteLayer::onTouchMoved(engine::Touch* touch) {
    if (menu->getState() == engine::Menu::State::Tracking) menu->onTouchMoved(touch);
}

void NoteLayer::onTouchEnded(engine::Touch* touch) {
    if (menu->getState() != engine::Menu::State::Tracking) return;
    // The rectangle spans x 334 to 451 and y 133 to 183: a release at (400, 150) goes on to the
    // button, one at (300, 150) cancels the press.
    if (kOkRect.containsPoint(touch->getLocation())) {
        menu->onTouchEnded(touch);
    } else {
        // Lets go of the button, so the next touch can press it.
        menu->onTouchCancelled(touch);
    }
}

void NoteLayer::onTouchCancelled(engine::Touch* touch) {
    if (menu->getState() == engine::Menu::State::Tracking) menu->onTouchCancelled(touch);
}
