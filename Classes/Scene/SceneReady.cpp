/*
 * Runs the start of a single-player game as a chain of timers and callbacks. initReady() puts up
 * the cover and starts two timers; when the build timer fires, both stop and initGame() makes the
 * game, the ready layer, the target panel and the digits. The ready layer calls startGame(), which
 * either plays at once or passes through the help pages, tutorialFinish() and taskFinish(). Both
 * routes end in game->play(), and until the build the members stay null.
 */
#include "Scene/SceneReady.h"

#include "QXLLoadingLayer.h"
#include "Scene/FindThis.h"
#include "Scene/GamePictures.h"
#include "Scene/GameReadyLayer.h"
#include "Scene/GameScene.h"
#include "Scene/TaskInfo.h"
#include "SceneWithLayer.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "level/StageConfig.h"
#include "menus/HelpLayer.h"
#include "player/TaskManager.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {
// Higher than the help and task layers and than everything initGame() adds, so what is built
// during loading appears behind the cover.
constexpr int kCoverZOrder = 10012;
constexpr int kHelpZOrder = 100;
constexpr int kTaskZOrder = 101;
constexpr const char* kBuildTimer = "initDelay";
constexpr const char* kUploadTimer = "uploadPictures";
// One a frame: the largest, an atlas, takes a frame of its own on a software rasteriser.
constexpr int kUploadsPerFrame = 1;
// "UI/counter.png" holds the three digits side by side.
constexpr float kDigitWidth = 170.67f;
constexpr float kDigitHeight = 172;
constexpr int kTutorialHelpStep = 2;
}  // namespace

// Mode, boss flag and level are read from the shared objects, so the caller must have set them
// before this call.
engine::Scene* SceneReady::scene() {
    const UserData* user = UserData::getInstance();
    const StageConfig* stage = StageConfig::getInstance();
    engine::Log::write("game start: mode %d, boss %d, chapter %d, level %d",
                       static_cast<int>(stage->gameMode), stage->getIsBoss() ? 1 : 0,
                       user->getBigLevel(), user->getSmallLevel());
    return sceneWithLayer(create());
}

SceneReady* SceneReady::create() {
    auto* layer = new SceneReady();
    // Handed to the pool before initReady(), so a failed start can return null without releasing
    // the layer itself.
    layer->autorelease();
    return layer->initReady() ? layer : nullptr;
}

bool SceneReady::initReady() {
    if (!init()) return false;
    addChild(QXLLoadingLayer::create(), kCoverZOrder);
    // initGame() does all its work in a single call, so the delay lets the cover get onto the
    // screen first.
    scheduleOnce(
        kBuildTimer, [this](float dt) { initDelay(dt); }, kBuildDelay);
    // The cover hides the frames that upload, so the game's first frame has none to do.
    schedule(kUploadTimer,
             [](float) { GamePictures::getInstance()->uploadArrived(kUploadsPerFrame); });
    return true;
}

void SceneReady::onEnter() {
    init();
    // Asked for once the screen before, which may empty the texture cache, is gone; most are
    // in already when the level map asked for them.
    if (!game) GamePictures::getInstance()->preload();
    ExitCCLayer::onEnter();
}

void SceneReady::initDelay(float /*dt*/) {
    // The upload timer repeats and has no end of its own, so it has to be stopped here.
    unschedule(kBuildTimer);
    unschedule(kUploadTimer);
    initGame();
}

void SceneReady::initGame() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const UserData* user = UserData::getInstance();
    game = GameScene::create();
    // Without a game nothing else is built, so there is no ready layer whose callback could reach
    // startGame() and its use of game.
    if (!game) return;
    game->setSize(visible);
    game->setLevel(user->getBigLevel(), user->getSmallLevel());
    addChild(game);

    readyLayer = GameReadyLayer::create();
    readyLayer->setStartCallback([this] { startGame(); });
    addChild(readyLayer);

    targetPanel = FindThis::create();
    targetPanel->setPosition(visible.width / 2, visible.height / 2);
    addChild(targetPanel);
    // Must follow the creation of targetPanel, which setThings() uses without a null check.
    setThings(game->getThings());

    engine::Texture* digits = engine::TextureCache::getInstance().addImage("UI/counter.png");
    for (int part = 0; part < 3; ++part) {
        // Cuts one digit out of the strip: parts 0, 1 and 2 start at x = 0, 170.67 and 341.34. If
        // a digit cannot be made, its slot stays null and is passed on as null below.
        engine::Sprite* digit = engine::Sprite::createWithTexture(
            digits, {kDigitWidth * static_cast<float>(part), 0, kDigitWidth, kDigitHeight});
        if (!digit) continue;
        // Scale 0 keeps the digit invisible for now; the ready layer receives all three after the
        // loop.
        digit->setScale(0);
        digit->setPosition(visible.width / 2, visible.height / 2 - 100);
        addChild(digit);
        countDown[static_cast<std::size_t>(part)] = digit;
    }
    readyLayer->setCountDownSprite(countDown[0].get(), countDown[1].get(), countDown[2].get());
}

void SceneReady::setThings(const std::vector<std::string>& things) {
    if (StageConfig::getInstance()->gameMode == ModeCoinBonus) {
        targetPanel->showCoinThingsText(things, false);
    } else {
        targetPanel->showThings(things, false);
    }
}

void SceneReady::startGame() {
    // Drops only this screen's reference; the layer is not taken off the scene here.
    readyLayer = nullptr;
    if (targetPanel) targetPanel->hide();
    // At this step the game waits for the help pages. If they cannot be made, control falls
    // through to play() and the tutorial step stays as it was.
    if (UserData::getInstance()->getTuturialStep() == kTutorialHelpStep) {
        if (HelpLayer* help = HelpLayer::create()) {
            help->setOkCallback([this] { tutorialFinish(); });
            addChild(help, kHelpZOrder);
            return;
        }
    }
    game->play();
}

void SceneReady::tutorialFinish() {
    TaskManager* tasks = TaskManager::getInstance();
    // Comes before the loop, which then looks for a task marked complete.
    tasks->checkTaskFinish(1, 1);
    for (const auto& task : tasks->getProTask()) {
        // The first complete task gets the card and ends the method; other complete tasks get no
        // card here.
        if (!task->getTaskComplete()) continue;
        TaskInfo* card = TaskInfo::create();
        if (!card) break;
        // Set before setTaskVoData(), which adds a portrait in offer mode, and before the card has
        // finished entering, when offer mode would replace the task with a random one.
        card->setFinishedMode(true);
        card->setOkCallback([this] { taskFinish(); });
        addChild(card, kTaskZOrder);
        card->setTaskVoData(task.get());
        return;
    }
    // With no complete task, or no card to show it on, the game must still start.
    taskFinish();
}

void SceneReady::taskFinish() {
    game->play();
    // Stored both in memory and in the database. As 3 differs from kTutorialHelpStep, the next
    // startGame() plays at once.
    UserData::getInstance()->setTuturialStep(3);
    SqlTool::getInstance()->updateTuturialStep(3);
}

engine::Sprite* SceneReady::getCountDownSprite(int digit) const {
    // Digits count from 1 and slots from 0: digit 3 reads slot 2, while 0 and 4 give null.
    if (digit < 1 || digit > 3) return nullptr;
    return countDown[static_cast<std::size_t>(digit - 1)].get();
}
