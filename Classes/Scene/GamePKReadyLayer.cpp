/*
 * Runs one half's countdown with the digits, `count` and `startCallback` inherited from
 * `GameReadyLayer`. `init` creates the sprites without placing them, and `setSize` places and
 * scales them. `setThings` centres the target card by the size stored there, so it has to come
 * after `setSize`; `start` comes last and sets the timer going. The steps then remove the digits
 * one by one, hide the card and finally take the layer itself away.
 */
#include "Scene/GamePKReadyLayer.h"

#include "Config/Lang.h"
#include "GameFont.h"
#include "Scene/FindThis.h"
#include "engine/actions/Actions.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "level/StageConfig.h"
#include "player/SharedFunctions.h"

namespace {
constexpr const char* kCountdownTimer = "beginCountDownAction";
// Width of the design the card and board were drawn for.
constexpr float kDesignWidth = 810;
constexpr float kDigitScale = 0.3f;
constexpr float kDigitWidth = 170.67f;
// Where each digit starts on the counter picture, which is cut in three equal parts.
constexpr float kDigitX[] = {0, 170.67f, 341.33f};
constexpr float kDigitHeight = 172;
constexpr float kBoardSeconds = 0.6f;
constexpr float kHeadingSize = 32;
}  // namespace

GamePKReadyLayer* GamePKReadyLayer::create() {
    auto* layer = new GamePKReadyLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool GamePKReadyLayer::init() {
    // The single-player content (portrait, buttons, touches) is skipped on purpose.
    if (!engine::Layer::init()) return false;
    background = engine::Sprite::create("level/start/1.jpg");
    if (background) addChild(background);
    buildBoard();
    heading = engine::Label::create(Lang::getInstance()->getValueByKey("find_thing"), kGameFont,
                                    kHeadingSize);
    if (heading) {
        heading->setColor({41, 133, 164});
        addChild(heading);
    }
    panel = FindThis::create();
    engine::Texture* counter = engine::TextureCache::getInstance().addImage("UI/counter.png");
    std::array<engine::Sprite*, 3> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Part `i` is the digit `i + 1`, so the 3 is cut from 341.33 on. Scale 0 keeps a digit
        // unseen until `showDigit` grows it. A missing digit fails the whole layer, since the
        // steps use all three unchecked.
        parts[i] =
            engine::Sprite::createWithTexture(counter, {kDigitX[i], 0, kDigitWidth, kDigitHeight});
        if (!parts[i]) return false;
        parts[i]->setScale(0);
        addChild(parts[i]);
    }
    setCountDownSprite(parts[0], parts[1], parts[2]);
    return panel != nullptr;
}

void GamePKReadyLayer::buildBoard() {
    engine::Texture* texture = engine::TextureCache::getInstance().addImage("UI/findThisBoard.png");
    if (!texture) return;
    // The two frames lie side by side on the picture, 403 wide each.
    engine::Animation* animation =
        engine::Animation::create({engine::SpriteFrame::create(texture, {0, 0, 403, 128}),
                                   engine::SpriteFrame::create(texture, {403, 0, 403, 128})},
                                  kBoardSeconds);
    board = engine::Sprite::createWithTexture(texture, {0, 0, 403, 128});
    board->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    addChild(board);
}

void GamePKReadyLayer::setSize(float w, float h) {
    width = w;
    height = h;
    setContentSize({w, h});
    if (background) {
        background->setPosition(w / 2, h / 2);
        const engine::Size& size = background->getContentSize();
        // Each axis is stretched by its own factor to fill the half; an empty picture keeps its
        // scale, which avoids dividing by zero.
        if (size.width > 0 && size.height > 0) {
            background->setScaleX(w / size.width);
            background->setScaleY(h / size.height);
        }
    }
    // A half 405 wide gives 405 / 810 * 0.8 = 0.4. Card, board and heading share the factor, so
    // they keep their sizes relative to each other.
    const float scale = w / kDesignWidth * 0.8f;
    panel->setTargetScale(scale);
    if (board) {
        board->setPosition(w / 2, h / 2 + 100);
        board->setScale(scale);
    }
    if (heading) {
        heading->setPosition(w / 2, h / 2 + 110);
        heading->setScale(scale);
    }
    for (const auto& digit : digits) digit->setPosition(w / 2, h / 2 - 100);
}

void GamePKReadyLayer::setThings(const std::vector<std::string>& things) {
    panel->setPosition(width / 2, height / 2);
    addChild(panel);
    if (StageConfig::getInstance()->gameMode == ModeCoinBonus) {
        panel->showCoinThingsText(things, false);
    } else {
        panel->showThings(things, false);
    }
}

void GamePKReadyLayer::start() {
    // Set before the first step, which is called directly below and does not wait for the timer's
    // first second.
    count = 3;
    schedule(kCountdownTimer, [this](float dt) { beginCountDownAction(dt); }, {1.0f});
    beginCountDownAction(0);
}

void GamePKReadyLayer::showDigit(engine::Sprite* digit, float seconds) {
    using namespace engine;
    digit->setRotation((getRandomFraction() * 2 - 1) * 30);
    digit->runAction(Spawn::create(FadeIn::create(seconds), ScaleTo::create(seconds, kDigitScale)));
}

void GamePKReadyLayer::beginCountDownAction(float /*dt*/) {
    // The value is read before it is lowered: the call at second 0 handles 3, and the one at
    // second 4 handles -1.
    const int step = count--;
    switch (step) {
        case 3:
            showDigit(digits[2].get(), 0.2f);
            break;
        case 2:
            digits[2]->removeFromParent(true);
            showDigit(digits[1].get(), 0.4f);
            break;
        case 1:
            digits[1]->removeFromParent(true);
            showDigit(digits[0].get(), 0.4f);
            break;
        case 0:
            // The card has a parent only once `setThings` has added it.
            if (panel->getParent()) panel->hide();
            digits[0]->removeFromParent(true);
            break;
        case -1: {
            // The reference keeps the layer alive should the callback take it out of the tree, as
            // `removeFromParent` is still called on it afterwards. A half without a callback just
            // goes away.
            engine::RefPtr<GamePKReadyLayer> held(this);
            if (startCallback) startCallback();
            removeFromParent(true);
            break;
        }
        default:
            break;
    }
}
