/*
 * Runs a two-player match on one screen, with a half for each player and a middle strip for
 * portraits and scores. A loading cover shows first; a timer then builds the halves and a ready
 * screen over each, and the left ready screen's callback starts both halves. Bombs thrown in one
 * half take effect in the other. The first half to report an end settles the match, the win is
 * recorded in UserData, and the scores are read back from there. Playing again replaces the whole
 * scene with a new one.
 */
#include "Scene/ScenePK.h"

#include "Config/Lang.h"
#include "QXLLoadingLayer.h"
#include "Scene/GamePKFinish.h"
#include "Scene/GamePKLayer.h"
#include "Scene/GamePKMiddle.h"
#include "Scene/GamePKReadyLayer.h"
#include "SceneWithLayer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "level/StageConfig.h"
#include "player/UserData.h"

namespace {
constexpr const char* kInitTimer = "initGame";

// Each half stands turned a quarter turn towards the short edge of its player: the left half
// turned clockwise from the top left corner, the right half anticlockwise from the bottom right.
void turnTowardsPlayer(engine::Node* node, int tag) {
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    node->setAnchorPoint({0, 0});
    if (tag == GamePKLayer::kLeftTag) {
        node->setRotation(90);
        node->setPosition(0, screen.height);
    } else {
        node->setRotation(-90);
        node->setPosition(screen.width, 0);
    }
}

// The size of a half: the screen's height wide, the screen's half less the middle strip high.
engine::Size halfSize() {
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    // On a screen 800 by 480 with a strip of 60, a half would be 480 wide and 400 - 30 = 370 high
    // before it is turned.
    return {screen.height, screen.width / 2 - ScenePK::kMiddleWidth / 2};
}
}  // namespace

engine::Scene* ScenePK::scene() {
    return sceneWithLayer(create());
}

ScenePK* ScenePK::create() {
    auto* layer = new ScenePK();
    // A layer that failed to build is released at once; only a finished one goes to the
    // autorelease pool.
    if (!layer->initMatch()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool ScenePK::initMatch() {
    if (!Layer::init()) return false;
    if (QXLLoadingLayer* cover = QXLLoadingLayer::create()) addChild(cover, kLoadingZOrder);
    // Building waits one second, so the cover can be drawn before the heavier work begins. The
    // timer removes itself first, so the match is built only once.
    schedule(kInitTimer,
             [this](float) {
                 unschedule(kInitTimer);
                 initGame();
             },
             {1.0f});
    return true;
}

void ScenePK::initGame() {
    StageConfig::getInstance()->gameMode = ModeVersus;
    UserData* user = UserData::getInstance();
    const int leftId = user->getPkLeftHead();
    const int rightId = user->getPKRightHead();
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    leftPortrait = textures.addImage("boss/" + std::to_string(leftId) + ".png");
    rightPortrait = textures.addImage("boss/" + std::to_string(rightId) + ".png");
    const Lang* lang = Lang::getInstance();
    leftName = lang->getValueByKey("boss_" + std::to_string(leftId));
    rightName = lang->getValueByKey("boss_" + std::to_string(rightId));

    // Each half is given the other player's id as its opponent, hence the crossed arguments.
    leftLayer = makeHalf(GamePKLayer::kLeftTag, rightId);
    rightLayer = makeHalf(GamePKLayer::kRightTag, leftId);
    middle = GamePKMiddle::create();
    // Checked before anything is added to the scene, so a part that cannot be made leaves only
    // what was there already.
    if (!leftLayer || !rightLayer || !middle) return;
    leftLayer->setThrowBombCallback(this, &ScenePK::throwLeftBomb);
    rightLayer->setThrowBombCallback(this, &ScenePK::throwRightBomb);
    middle->setPlayInfo(leftPortrait.get(), leftName, rightPortrait.get(), rightName);
    middle->setPosition(engine::Director::getInstance().getVisibleSize().width / 2, 0);

    leftReady = makeReady(leftLayer.get());
    rightReady = makeReady(rightLayer.get());
    if (!leftReady || !rightReady) return;
    // Only the left ready screen reports back, because startGame starts both halves; a callback on
    // the right as well would start them twice.
    leftReady->setStartCallback([this] { startGame(); });

    addChild(leftLayer);
    addChild(rightLayer);
    addChild(middle);
    leftLayer->setLevel(user->getBigLevel(), user->getSmallLevel());
    rightLayer->setLevel(user->getBigLevel(), user->getSmallLevel());
    showScores();
    // Added after the halves so that they cover them until play begins.
    addChild(leftReady);
    addChild(rightReady);
    // The things are fetched after setLevel has run on both halves, and handed over before the
    // ready screens start.
    leftReady->setThings(leftLayer->getThings());
    rightReady->setThings(rightLayer->getThings());
    leftReady->start();
    rightReady->start();
}

GamePKLayer* ScenePK::makeHalf(int tag, int opponentId) {
    GamePKLayer* half = GamePKLayer::create();
    if (!half) return nullptr;
    half->setTag(tag);
    half->setOpponentId(opponentId);
    half->setGameFinishCallback(this, &ScenePK::gameFinish);
    half->setSize(halfSize());
    turnTowardsPlayer(half, tag);
    return half;
}

GamePKReadyLayer* ScenePK::makeReady(const GamePKLayer* half) {
    GamePKReadyLayer* ready = GamePKReadyLayer::create();
    if (!ready) return nullptr;
    const engine::Size size = halfSize();
    ready->setSize(size.width, size.height);
    turnTowardsPlayer(ready, half->getTag());
    return ready;
}

void ScenePK::startGame() {
    leftLayer->play();
    rightLayer->play();
}

void ScenePK::throwLeftBomb() {
    rightLayer->playBossEffect(0);
}

void ScenePK::throwRightBomb() {
    leftLayer->playBossEffect(0);
}

void ScenePK::gameFinish(int tag, bool won) {
    // Only the first report counts, so a match cannot add two wins if the other half also ends.
    if (finished) return;
    finished = true;
    // Turns a report from either half into the left player's result. The left half reporting a win
    // gives true == true, and the right half reporting a loss gives false == false; both mean the
    // left player won.
    const bool leftWon = (tag == GamePKLayer::kLeftTag) == won;
    for (GamePKLayer* half : {leftLayer.get(), rightLayer.get()}) {
        // Both halves are stopped, not just the one that reported, so the other cannot play on
        // beneath the finish screens.
        half->closePause();
        half->pause();
    }
    if (!leftFinish) makeFinishScreens(leftWon);
    if (leftWon) {
        UserData::getInstance()->leftWin();
    } else {
        UserData::getInstance()->rightWin();
    }
    // Comes after the win is recorded and the finish screens exist, so the strip and both screens
    // show the new totals.
    showScores();
}

void ScenePK::makeFinishScreens(bool leftWon) {
    const engine::Size size = halfSize();
    leftFinish = GamePKFinish::create(leftWon);
    rightFinish = GamePKFinish::create(!leftWon);
    // Both screens are needed; if either is missing, none is added, but the win is still recorded
    // by the caller.
    if (!leftFinish || !rightFinish) return;
    leftFinish->setSize(size.width, size.height);
    turnTowardsPlayer(leftFinish.get(), GamePKLayer::kLeftTag);
    leftFinish->setPlayInfo(leftPortrait.get(), leftName, rightPortrait.get(), rightName);
    rightFinish->setSize(size.width, size.height);
    turnTowardsPlayer(rightFinish.get(), GamePKLayer::kRightTag);
    // Each finish screen names its own player first, so the right one gets the pairs in reverse,
    // as showScores does with the scores.
    rightFinish->setPlayInfo(rightPortrait.get(), rightName, leftPortrait.get(), leftName);
    leftFinish->setPlayAgainCallback(this, &ScenePK::resetGame);
    rightFinish->setPlayAgainCallback(this, &ScenePK::resetGame);
    addChild(leftFinish);
    addChild(rightFinish);
}

// Reads the totals afresh and passes them to whichever displays exist; before the end of a match
// that is the middle strip alone.
void ScenePK::showScores() {
    leftScore = UserData::getInstance()->getLeftScore();
    rightScore = UserData::getInstance()->getRightScore();
    if (middle) middle->setScore(leftScore, rightScore);
    if (leftFinish) leftFinish->setScore(leftScore, rightScore);
    if (rightFinish) rightFinish->setScore(rightScore, leftScore);
}

void ScenePK::resetGame() {
    engine::Director::getInstance().replaceScene(scene());
    finished = false;
}
