// Setting up one game and its course: the layer, background, bars, HUD, field and top right
// corner; starting, pausing and ending it; the HUD's tool hooks.
#include "Scene/GameScene.h"

#include <algorithm>

#include "BrokenContent.h"
#include "Config/Config.h"
#include "GameFont.h"
#include "Scene/GameControl.h"
#include "Scene/GameEnd.h"
#include "Scene/GamePictures.h"
#include "Scene/LookingForItem.h"
#include "Scene/PauseLayer.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "level/StageConfig.h"
#include "pic/PicData.h"
#include "pic/PicKind.h"
#include "pic/PicKindData.h"
#include "pic/PicWorld.h"
#include "player/SharedFunctions.h"
#include "player/UserData.h"

namespace {
// `play` schedules and `stopGame` unschedules by this name, so both have to use the same one.
constexpr const char* kBossTimer = "playBossEffect";
// Seconds between two boss appearances.
constexpr float kBossInterval = 10;
// Height of the HUD's bars taken off the background.
constexpr float kBarsHeight = 85;

// Broken content or a failed creation: logged with its place in the source; the game goes on.
void reportFailure(const char* message) {
    ENGINE_ASSERT(false, message);
}

// A field needs pictures, and a level needs a kind of one of them to ask for; without either
// the game stops rather than show a level with nothing in it. The scene is still built, as it
// always could be on empty content, and ends with the main loop.
void checkPictureContent() {
    const PicData::Bucket& pictures = PicData::getInstance()->getPictures();
    if (pictures.empty()) {
        BrokenContent::stop("image.xml", "the catalogue holds no pictures");
        return;
    }
    const PicKindData* kinds = PicKindData::getInstance();
    // One picture with a kind is enough. A key that has no kind record gives null and counts as
    // having none.
    const bool anyKind = std::any_of(pictures.begin(), pictures.end(), [kinds](const auto& info) {
        const PicKind* kind = kinds->getKind(info->key);
        return kind && !kind->allKinds().empty();
    });
    if (!anyKind) BrokenContent::stop("data/info.txt", "no picture of the catalogue has a kind");
}
}  // namespace

GameScene* GameScene::create() {
    auto* layer = new GameScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

GameScene::~GameScene() = default;

bool GameScene::init() {
    if (!Layer::init()) return false;
    setAnchorPoint({0, 0});
    if (Config::sharedConfig()->getAudioState()) {
        engine::AudioEngine::getInstance().playBackgroundMusic("sound/bgm/theme1.mp3", true);
    }
    return true;
}

void GameScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    updateItemData();
}

void GameScene::onExit() {
    Layer::onExit();
    // The holder lets go first: a picture it still held would count as used, and the cache could
    // not drop it.
    GamePictures::getInstance()->releaseScreenPictures();
    engine::TextureCache::getInstance().removeUnusedTexturesNextFrame(kPicturesKeptBetweenGames);
}

// The game is really built here; `create` leaves the layer without content. Each call adds a full
// new set of children, so a layer gets one call. A size that isn't positive is refused before
// anything changes.
void GameScene::setSize(float newWidth, float newHeight) {
    if (newWidth <= 0 || newHeight <= 0) {
        reportFailure("setSize: width and height must be greater than 0");
        return;
    }
    width = newWidth;
    height = newHeight;
    setContentSize({width, height});
    score = 0;
    wrongTaps = 0;
    openedBoxes = 0;
    // Both files are loaded before the content check, which looks up each picture's key among the
    // kinds.
    PicKindData::getInstance()->loadFile("data/info.txt");
    PicData::getInstance()->loadFile("image.xml");
    checkPictureContent();
    const int chapter = UserData::getInstance()->getBigLevel();
    // The field, the HUD and the pause button all have to exist before `setPlayerTouch` below,
    // which skips any that is still null.
    buildBackground(chapter);
    buildBars(chapter);
    buildControl();
    buildWorld();
    buildTopRight(chapter);
    // Nothing of the game takes touches before it starts: the game start's layer lies above.
    setPlayerTouch(false);
}

void GameScene::buildBackground(int chapter) {
    engine::Sprite* bg =
        engine::Sprite::create("level/game/bg" + std::to_string(chapter) + "_alpha.png");
    if (!bg) {
        reportFailure("bg is null");
        return;
    }
    const engine::Size& size = bg->getContentSize();
    if (size.width > 0 && size.height > 0) {
        // The picture is stretched to the full width and to the height less 85. At a height of 640
        // it covers 555, and being centred it leaves 42.5 free above and below.
        bg->setScaleX(width / size.width);
        bg->setScaleY((height - kBarsHeight) / size.height);
    }
    bg->setPosition(width / 2, height / 2);
    addChild(bg, 2);
}

void GameScene::buildBars(int chapter) {
    engine::Texture* texture = engine::TextureCache::getInstance().addImage("UI/ui_inf.png");
    // The chapters' strips are stacked upwards from the warning strip at 1140, each 114 high:
    // chapter 1 starts at 1026 and chapter 10 at 0. A higher chapter would give a negative start,
    // outside the picture.
    const engine::Rect chapterFrame{0, 1140.0f - 114.0f * static_cast<float>(chapter), 1024, 114};
    const engine::Rect warningFrame{0, 1140, 1024, 114};
    auto makeBar = [this, texture](const engine::Rect& frame, engine::Vec2 anchor, bool shown) {
        engine::Sprite* bar = engine::Sprite::createWithTexture(texture, frame);
        if (!bar) return bar;
        bar->setAnchorPoint(anchor);
        bar->setScaleY(0.5f);
        bar->setVisible(shown);
        addChild(bar, 1);
        return bar;
    };
    topBar = makeBar(chapterFrame, {0, 1}, true);
    bottomBar = makeBar(chapterFrame, {0, 0}, true);
    topWarningBar = makeBar(warningFrame, {0, 1}, false);
    bottomWarningBar = makeBar(warningFrame, {0, 0}, false);
}

void GameScene::buildControl() {
    control = GameControl::create();
    if (!control) {
        reportFailure("controller is null");
        return;
    }
    control->setAnchorPoint({0, 0});
    addChild(control, 5);
    control->setSize(width, height);
    // `gameOver` and `throwBomb` are virtual, so a pointer to the base member still calls the
    // override: in a versus half the clock running out reaches `GamePKLayer::gameOver`.
    control->setNotTimeCallback(this, &GameScene::gameOver);
    control->setEyeCallback(this, &GameScene::findPic);
    control->setTimeCallback(this, &GameScene::useTimeItem);
    control->setCleanCallback(this, &GameScene::cleanShit);
    control->setBombCallback(this, &GameScene::throwBomb);
}

void GameScene::buildWorld() {
    // The field is 3.6 times as wide as the layer and a little lower. A layer of 1024 by 640 gets
    // a field of 3686 by 608, the fractions being cut off.
    const int worldWidth = static_cast<int>(static_cast<double>(width) * 4.0 * 0.9);
    const int worldHeight = static_cast<int>(static_cast<double>(height) * 0.95);
    world = PicWorld::create(worldWidth, worldHeight, 50);
    if (!world) {
        reportFailure("picWorld is null");
        return;
    }
    world->setDragRange(static_cast<int>(width));
    world->setClickHandler(this, &GameScene::onPicBoxClick);
    world->place();
    // Half of the 5 percent left free goes below the field: 16 for a height of 640. The shift is
    // added to the position `place` leaves, so it has to follow that call.
    world->setPosition(world->getPositionX(), world->getPositionY() + height * 0.025f);
    addChild(world, 3);
}

void GameScene::buildTopRight(int chapter) {
    // The two states of the button need a sprite each, since a node has one parent; the pressed
    // one is drawn smaller. If either is missing, `pauseItem` stays null and the game has no pause
    // button.
    engine::Sprite* normal = engine::Sprite::create("UI/pauseBtn.png");
    engine::Sprite* pressed = engine::Sprite::create("UI/pauseBtn.png");
    if (normal && pressed) {
        normal->setScale(0.6f);
        pressed->setScale(0.55f);
        pauseItem = engine::MenuItemSprite::create(
            normal, pressed, [this](engine::MenuItem* sender) { doPause(sender); });
        engine::Menu* menu = engine::Menu::createWithItems({pauseItem.get()});
        menu->setPosition(width - 20, height - 10);
        addChild(menu, 3);
    }
    chapterTag = engine::Sprite::create("level/game/stage" + std::to_string(chapter) + ".png");
    engine::Size tagSize;
    if (chapterTag) {
        chapterTag->setScale(0.6f);
        chapterTag->setPosition(width - 110, height - 25);
        addChild(chapterTag, 3);
        // The content size leaves the scale out, so the label's box is as large as the unscaled
        // tag.
        tagSize = chapterTag->getContentSize();
    }
    // Centred on its height, so that it sits on the tag's lower plate, under the name.
    progressLabel = engine::Label::create(
        "", kGameFont, 18, tagSize, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (progressLabel) {
        progressLabel->setColor({255, 0, 0});
        progressLabel->setPosition(width - 110, height - 43);
        addChild(progressLabel, 3);
    }
    if (isRecordMode()) {
        if (chapterTag) chapterTag->setVisible(false);
        if (progressLabel) progressLabel->setVisible(false);
    }
}

std::vector<std::string> GameScene::getThings() const {
    std::vector<std::string> things;
    for (const auto& target : targets) {
        // A target of the kind "cup" with a count of 3 reads "cup x 3".
        things.push_back(target->getKindName() + " x " + std::to_string(target->getCount()));
    }
    return things;
}

void GameScene::play() {
    // Given here and not in `continuePlay`, so going on after a pause doesn't add it again.
    addTimeBySkill(-1, StageConfig::getInstance()->gameMode == ModeEndless ? 12 : 1);
    setPlayerTouch(true);
    if (control) control->play();
    if (StageConfig::getInstance()->gameMode == ModeNormal &&
        StageConfig::getInstance()->getIsBoss()) {
        schedule(kBossTimer, [this](float dt) { playBossEffect(dt); }, {kBossInterval});
    }
}

void GameScene::pause() {
    setPlayerTouch(false);
    if (control) control->pause();
}

void GameScene::continuePlay() {
    setPlayerTouch(true);
    if (control) control->resume();
}

void GameScene::setPlayerTouch(bool enabled) {
    if (world) world->setTouchEnabled(enabled);
    if (control) control->setButtonsEnabled(enabled);
    if (pauseItem) pauseItem->setEnabled(enabled);
}

void GameScene::doPause(engine::MenuItem* /*sender*/) {
    engine::Director& director = engine::Director::getInstance();
    // Stops the whole director and not this layer alone, which is why a versus half overrides this
    // method.
    director.pause();
    if (Config::sharedConfig()->getAudioState()) {
        engine::AudioEngine& audio = engine::AudioEngine::getInstance();
        audio.pauseBackgroundMusic();
        audio.pauseAllEffects();
    }
    director.pushScene(PauseLayer::scene());
}

void GameScene::updateItemData() {
    if (control) control->updateItemData();
}

void GameScene::findPic() {
    if (targets.empty() || !world) return;
    LookingForItem* target = nullptr;
    // Looks for a target with a count above 0 by chance. The limit of 20 draws ends the loop even
    // when no target has one; the last target drawn is then located all the same. With one open
    // target among four equally likely ones, all draws miss about 3 times in 1000.
    for (int draw = 0; draw < 20; ++draw) {
        target = targets[getRandomIndex(targets.size())].get();
        if (target->getCount() > 0) break;
    }
    world->locatePicByKind(target->getKindName());
}

void GameScene::useTimeItem() {
    showExblod(UserData::getInstance()->getCurrentRole() == 10 ? 39 : 30);
}

void GameScene::cleanShit() {
    if (!world) return;
    world->moveNormal();
    // The effects are hidden and not removed, so the list isn't changed while the loop runs over
    // it.
    for (const auto& effect : world->getEffects()) effect->setVisible(false);
}

// Does nothing in this class, where there is no other half to attack; `GamePKLayer` overrides it.
void GameScene::throwBomb() {}

void GameScene::gamePass() {
    // `stopGame` has written its log line by the time the score is replaced, so the log shows the
    // score from before `GameEnd::gamePass` returned its own.
    if (stopGame("pass")) score = GameEnd::gamePass(*this);
}

void GameScene::gameOver() {
    if (stopGame("over")) GameEnd::gameOver(*this);
}

bool GameScene::stopGame(const char* outcome) {
    // The first outcome stands. If the last target is found and the time then runs out, the second
    // call gets false and `GameEnd` isn't run twice. Neither `setSize` nor `play` clears the flag,
    // so a layer serves for one game.
    if (gameEnded) return false;
    gameEnded = true;
    if (control) control->pause();
    // Done in every mode, even where `play` set no boss timer, so that no boss appears in a
    // finished game.
    unschedule(kBossTimer);
    if (world) world->setTouchEnabled(false);
    engine::Log::write("game %s: mode %d, score %d, wrong taps %d, boxes %d, time left %g", outcome,
                       static_cast<int>(StageConfig::getInstance()->gameMode), score, wrongTaps,
                       openedBoxes, control ? control->getTimeLeft() : 0.0f);
    return true;
}
