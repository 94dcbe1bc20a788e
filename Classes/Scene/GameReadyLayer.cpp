/*
 * Builds the waiting screen in `init` and then turns one tap or press into a timed series of
 * steps. `clickContinue` and `onTouchesEnded` both lead to `startCountDown`, whose guard lets a
 * single countdown run. `beginCountDownAction` picks each step by `count` and finishes by calling
 * `startCallback` and removing the layer. The digit sprites and the callback come from outside, so
 * both have to be set before the countdown starts.
 */
#include "Scene/GameReadyLayer.h"

#include <string>

#include "Config/Lang.h"
#include "GameFont.h"
#include "engine/actions/Actions.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "level/StageConfig.h"
#include "menus/MenuLooks.h"
#include "menus/QXLGameStartScene.h"
#include "player/SharedFunctions.h"
#include "player/UserData.h"

namespace {
constexpr const char* kCountDownTimer = "countDown";
constexpr float kPortraitScale = 0.36f;

// The boss flag counts only in normal mode; in another mode a stage marked as a boss stage is
// treated as a plain one.
bool isBossLevel() {
    const StageConfig* stage = StageConfig::getInstance();
    return stage->gameMode == ModeNormal && stage->getIsBoss();
}

// Returns null when the picture can't be made; nothing is added then, and the screen does without
// that portrait.
engine::Sprite* addPortrait(engine::Node* parent, const std::string& file, engine::Vec2 at) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (sprite) {
        sprite->setScale(kPortraitScale);
        sprite->setPosition(at);
        parent->addChild(sprite);
    }
    return sprite;
}
}  // namespace

GameReadyLayer* GameReadyLayer::create() {
    auto* layer = new GameReadyLayer();
    // Autoreleased before `init`, so a layer whose `init` fails is still freed by the pool and
    // needs no release here.
    layer->autorelease();
    return layer->init() ? layer : nullptr;
}

bool GameReadyLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    const engine::Vec2 middle{window.width / 2, window.height / 2};
    // The range has to match the files `GamePictures` asks for ahead of time, or the chosen
    // picture may have to be decoded here.
    const std::string background = "level/start/" + std::to_string(getRandomInt(1, 3)) + ".jpg";
    if (engine::Sprite* picture = engine::Sprite::create(background)) {
        picture->setPosition(middle);
        addChild(picture);
    }
    buildBoard();

    const std::string role = std::to_string(UserData::getInstance()->getCurrentRole());
    portrait = addPortrait(this, "boss/" + role + ".png", {90, window.height - 120});
    if (isBossLevel()) {
        const int boss = StageConfig::getBossImg(UserData::getInstance()->getBigLevel());
        addPortrait(this, "boss/" + std::to_string(boss) + ".png",
                    {window.width - 90, window.height - 120});
    }

    const menulooks::ButtonLook look{
        .normalScale = 0.65f, .pressedScale = 0.65f, .pressedShift = {0.05f, -0.03f}};
    engine::MenuItem* back = menulooks::pictureButton(
        "UI/button_end_menu.png", look, [this](engine::MenuItem* sender) { clickReturn(sender); });
    engine::MenuItem* go =
        menulooks::pictureButton("UI/button_end_continue.png", look,
                                 [this](engine::MenuItem* sender) { clickContinue(sender); });
    std::vector<engine::MenuItem*> items;
    for (engine::MenuItem* item : {back, go}) {
        // A button that could not be made is left out, so the menu gets no null item.
        if (item) items.push_back(item);
    }
    menu = engine::Menu::createWithItems(items);
    menu->alignItemsHorizontallyWithPadding(380);
    menu->setPosition(middle.x + 10, middle.y - 130);
    addChild(menu, 8);
    return true;
}

void GameReadyLayer::buildBoard() {
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    engine::Texture* board = engine::TextureCache::getInstance().addImage("UI/findThisBoard.png");
    if (board) {
        engine::Animation* waving =
            engine::Animation::create({engine::SpriteFrame::create(board, {0, 0, 403, 128}),
                                       engine::SpriteFrame::create(board, {403, 0, 403, 128})},
                                      0.4f);
        engine::Sprite* sprite = engine::Sprite::createWithTexture(board, {0, 0, 403, 128});
        sprite->setPosition(window.width / 2, window.height / 2 + 170);
        sprite->setScale(0.8f);
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(waving)));
        addChild(sprite);
    }
    const GameMode mode = StageConfig::getInstance()->gameMode;
    // Coin mode and a boss level can't both hold, as `isBossLevel` requires normal mode, so the
    // order of these tests doesn't matter.
    const char* key = mode == ModeCoinBonus ? "find_thing_coin"
                      : isBossLevel()       ? "bossLevel"
                                            : "find_thing";
    if (engine::Label* caption =
            engine::Label::create(Lang::getInstance()->getValueByKey(key), kGameFont, 34)) {
        caption->setColor(mode == ModeCoinBonus ? engine::Color3B{255, 255, 0}
                                                : engine::Color3B{41, 133, 164});
        caption->setPosition(window.width / 2, window.height / 2 + 180);
        addChild(caption);
    }
}

void GameReadyLayer::setCountDownSprite(engine::Sprite* one, engine::Sprite* two,
                                        engine::Sprite* three) {
    digits = {one, two, three};
}

void GameReadyLayer::clickContinue(engine::MenuItem* /*sender*/) {
    startCountDown();
}

void GameReadyLayer::onTouchesEnded(const std::vector<engine::Touch*>& /*touches*/) {
    startCountDown();
}

void GameReadyLayer::startCountDown() {
    // Touch goes off at once, so only the first tap or press counts.
    if (!isTouchEnabled()) return;
    setTouchEnabled(false);
    // The first step runs at once, so the 3 appears with the tap and the timer brings the 2 a
    // second later.
    count = 3;
    schedule(kCountDownTimer, [this](float dt) { beginCountDownAction(dt); }, {1.0f});
    beginCountDownAction(0);
}

void GameReadyLayer::clickReturn(engine::MenuItem* /*sender*/) {
    engine::Director::getInstance().replaceScene(
        engine::TransitionFade::create(1.0f, QXLGameStartScene::scene()));
}

void GameReadyLayer::showDigit(engine::Sprite* digit, float seconds) {
    // A missing digit is passed over, and the countdown keeps its timing without it.
    if (!digit) return;
    const double r = getRandomFraction();
    // A fraction from 0 to 1 becomes a tilt from -30 to 30 degrees: 0.25 gives (0.5 - 1) * 30 =
    // -15.
    digit->setRotation(static_cast<float>((r * 2 - 1) * 30));
    // Made invisible first, so that the fade has something to bring in.
    digit->setOpacity(0);
    digit->runAction(engine::Spawn::create(engine::FadeIn::create(seconds),
                                           engine::ScaleTo::create(seconds, 0.5f)));
}

void GameReadyLayer::beginCountDownAction(float /*dt*/) {
    if (menu) menu->setVisible(false);
    const auto remove = [](engine::Sprite* digit) {
        if (digit) digit->removeFromParent();
    };
    // The step is counted before it runs: its last one may free the layer.
    const int step = count--;
    // The steps 3, 2, 1 and 0 fall at 0, 1, 2 and 3 seconds. Each after the first takes away the
    // digit before it, so that one digit shows at a time.
    switch (step) {
        case 3:
            showDigit(digits[2].get(), 0.2f);
            break;
        case 2:
            remove(digits[2].get());
            showDigit(digits[1].get(), 0.4f);
            break;
        case 1:
            remove(digits[1].get());
            showDigit(digits[0].get(), 0.4f);
            break;
        case 0:
            remove(digits[0].get());
            // The game starts while the layer is still in place. Removal comes last, because it
            // may free the layer and no member may be used after it.
            if (startCallback) startCallback();
            removeFromParent();
            break;
        default:
            break;
    }
}
