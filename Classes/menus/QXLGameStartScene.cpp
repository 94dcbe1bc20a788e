/*
 * Runs the main menu, with parts of two lifetimes. The snow, the save and the tutorial step are
 * set up by create and last as long as the screen; mainScene throws the rest away and rebuilds it
 * at each entry, sparing the walking character once it is made. Its building steps report failure,
 * so a missing picture ends the build and leaves out the later buttons. The tutorial step decides
 * which buttons show and where some of them lead. A touch on the character halts it and the globe
 * until a callback restarts both.
 */
#include "menus/QXLGameStartScene.h"

#include <string>
#include <vector>

#include "Config/Config.h"
#include "Config/Lang.h"
#include "HostBridge.h"
#include "Scene/ScenePKStart.h"
#include "components/MenuItemButton.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/MessageBox.h"
#include "engine/ui/Menu.h"
#include "level/BigLevelLayer.h"
#include "menus/MenuLooks.h"
#include "menus/OptionsSet.h"
#include "menus/SceneShopLayer.h"
#include "menus/StandInScreen.h"
#include "menus/Tuturial.h"
#include "menus/UserInfoLayer.h"
#include "player/TaskManager.h"
#include "player/UserData.h"
#include "storage/HttpHandler.h"
#include "storage/SqlTool.h"

namespace {

constexpr float kStartFade = 0.5f;
constexpr float kSettingsFade = 1.2f;
constexpr float kWorldTurnSeconds = 22;
constexpr int kWorldTurnTag = 1;
constexpr float kFrameSeconds = 0.2f;
constexpr float kTitleFrameSeconds = 0.6f;
constexpr float kMenuFontSize = 38;
const char* const kMenuFont = "Arial";
const char* const kMusic = "sound/bgm/start.mp3";
const char* const kLaugh = "sound/effect/startLaugh.wav";

// The pictures of the content, the character's face aside.
const char* const kBackground = "Background/start_ipad.jpg";
const char* const kSnow = "effect/snow.png";
const char* const kTitle = "start/title.png";
const char* const kWalk = "start/char_move.png";
const char* const kIdle = "start/char_idle.png";
const char* const kWorld = "start/world.png";
const char* const kShadow = "start/shadow.png";
const char* const kStore = "start/btn_store.png";
const char* const kHelp = "start/btn_help.png";
const char* const kMenuButton = "UI/baseBtn.png";
const char* const kMarket = "UI/mobile_mm.png";

// The picture of the current character's face, which the player info button shows.
std::string currentFace() {
    // The role is read at each call, so a rebuild after a visit to another screen shows the
    // character chosen by then; role 3 gives "boss/3.png".
    return "boss/" + std::to_string(UserData::getInstance()->getCurrentRole()) + ".png";
}

// `count` frames of `width` x `height` side by side in `file`; empty when it cannot be loaded.
std::vector<engine::SpriteFrame*> stripFrames(const char* file, int count, float width,
                                              float height) {
    engine::Texture* texture = engine::TextureCache::getInstance().addImage(file);
    std::vector<engine::SpriteFrame*> frames;
    if (!texture) return frames;
    // The frames share one texture and differ only in their left edge: with a width of 220, frame
    // 3 starts at x = 660. The file must be wide enough for count frames, as its size is not
    // checked here.
    for (int i = 0; i < count; ++i)
        frames.push_back(engine::SpriteFrame::create(texture, {width * i, 0, width, height}));
    return frames;
}

}  // namespace

engine::Scene* QXLGameStartScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    QXLGameStartScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

QXLGameStartScene* QXLGameStartScene::create() {
    auto* layer = new QXLGameStartScene();
    layer->autorelease();
    if (!layer->init()) return nullptr;
    // The snow is added here and not in mainScene, so one emitter serves all entries and
    // removeContent has to spare it.
    layer->particleSnow();
    if (HttpHandler::gi()->isOnline()) HttpHandler::gi()->loginGame();
    layer->loadSave();
    return layer;
}

void QXLGameStartScene::loadSave() {
    SqlTool* sql = SqlTool::getInstance();
    // The table check comes before getLoginData reads the save, and the step is taken from
    // UserData only after that read. The copy in tuturialStep is not refreshed on later entries.
    if (!sql->checkTableIsExist()) sql->init();
    sql->getLoginData();
    tuturialStep = UserData::getInstance()->getTuturialStep();
    TaskManager::getInstance()->initTaskInfo();
}

void QXLGameStartScene::particleSnow() {
    engine::ParticleSystem* flakes = engine::ParticleSystem::createSnow();
    flakes->setTexture(engine::TextureCache::getInstance().addImage(kSnow));
    flakes->setSpeed(100);
    // At this speed the preset's flakes would live on below the window.
    flakes->settings().life = 5;
    // A flake lives 4 to 6 s, which at 100 units a second is about 400 to 600 units of travel, the
    // preset's other settings aside.
    flakes->settings().lifeVariance = 1;
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    flakes->setPosition(size.width / 2, size.height - 20);
    addChild(flakes, kSnowZOrder);
    snow = flakes;
}

// This only queues the loads; mainScene does not rely on them, since it asks for each picture by
// name again. The snow picture is not in the list, as particleSnow loads it when the layer is
// created.
void QXLGameStartScene::preloadPictures() {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    for (const char* picture :
         {kBackground, kTitle, kWalk, kIdle, kWorld, kShadow, kStore, kHelp, kMenuButton, kMarket})
        cache.addImageAsync(picture);
}

void QXLGameStartScene::preloadContent() {
    preloadPictures();
    engine::TextureCache::getInstance().addImageAsync(currentFace());
}

// A screen pushed over this one leads back here when it is popped, so whatever may have changed
// meanwhile, such as the face and the sound setting, is read again by mainScene.
void QXLGameStartScene::onEnter() {
    init();
    ExitCCLayer::onEnter();
    mainScene();
}

void QXLGameStartScene::onExit() {
    ExitCCLayer::onExit();
    engine::TextureCache::getInstance().removeAllTextures();
}

void QXLGameStartScene::removeContent() {
    // removeChild changes the layer's own list, so the loop walks a copy, whose references also
    // keep the children alive meanwhile.
    std::vector<engine::RefPtr<engine::Node>> children = getChildren();
    for (const auto& child : children) {
        if (child.get() != boyMenu && child.get() != snow) removeChild(child.get());
    }
    // The globe has just been removed with the rest; clearing the pointer makes rotaWorld and
    // clickBoy skip it until initAnim makes a new one.
    world = nullptr;
}

void QXLGameStartScene::mainScene() {
    removeContent();
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    engine::Sprite* background = engine::Sprite::create(kBackground);
    // Each early return leaves what has been added so far on the screen. Without the background
    // not even the music starts, while a failure in initAnim comes after the music and leaves the
    // screen without its menus.
    if (!background) return;
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background, 0);
    if (Config::sharedConfig()->getAudioState())
        engine::AudioEngine::getInstance().playBackgroundMusic(kMusic, true);
    if (!initAnim() || !addSmallButtons()) return;
    initMenu();
}

bool QXLGameStartScene::initAnim() {
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    std::vector<engine::SpriteFrame*> titleFrames = stripFrames(kTitle, 2, 510, 255);
    if (titleFrames.empty()) return false;
    engine::Sprite* title = engine::Sprite::createWithSpriteFrame(titleFrames[0]);
    title->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::create(titleFrames, kTitleFrameSeconds))));
    title->setScale(0.6f);
    title->setPosition(size.width / 2 - 120, size.height / 2 + 150);
    addChild(title, kTitleZOrder);

    // addCharacter runs only while boy is null, so later entries keep the sprite together with the
    // action it is running.
    if (!boy && !addCharacter()) return false;

    world = engine::Sprite::create(kWorld);
    if (!world) return false;
    world->setPosition(size.width / 2 - 160, -95);
    world->setScale(1.2f);
    rotaWorld();
    addChild(world, kWorldZOrder);

    engine::Sprite* shadow = engine::Sprite::create(kShadow);
    if (!shadow) return false;
    shadow->setPosition(size.width / 2 - 195, size.height / 2 - 220);
    addChild(shadow, kShadowZOrder);
    return true;
}

bool QXLGameStartScene::addCharacter() {
    std::vector<engine::SpriteFrame*> walk = stripFrames(kWalk, 4, 220, 400);
    std::vector<engine::SpriteFrame*> idle = stripFrames(kIdle, 7, 220, 400);
    if (walk.empty() || idle.empty()) return false;
    // The layer holds both animations for reuse, because playBoyMove and clickBoy build a new
    // Animate from them each time.
    boyMove = engine::Animation::create(walk, kFrameSeconds);
    boyIdle = engine::Animation::create(idle, kFrameSeconds);
    boy = engine::Sprite::createWithSpriteFrame(idle[0]);
    boy->setScale(0.8f);
    playBoyMove();
    engine::MenuItem* item = engine::MenuItemSprite::create(
        boy, nullptr, [this](engine::MenuItem* sender) { clickBoy(sender); });
    engine::Menu* menu = engine::Menu::createWithItems({item});
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    menu->setPosition(size.width / 2 - 180, size.height / 2 - 20);
    addChild(menu, kBoyZOrder);
    boyMenu = menu;
    return true;
}

bool QXLGameStartScene::addSmallButtons() {
    engine::MenuItem* playerInfo = menulooks::pictureButton(
        currentFace(),
        {.normalScale = 0.36f, .pressedScale = 0.36f, .pressedShift = {0.019999981f, -0.00999999f}},
        [this](engine::MenuItem* sender) { clickPlayerInfo(sender); });
    // If the face picture yields no button, the false result also stops mainScene before initMenu,
    // so the main menu is missing too.
    if (!playerInfo) return false;
    engine::MenuItem* shop =
        menulooks::pictureButton(kStore, {.pressedShift = {0.06f, -0.029999971f}},
                                 [this](engine::MenuItem* sender) { clickShop(sender); });
    if (!shop) return false;
    engine::MenuItem* help = menulooks::pictureButton(
        kHelp, {}, [this](engine::MenuItem* sender) { clickHelp(sender); });
    if (!help) return false;
    // At step 0 only the help button is visible; the other two are still items of the menu.
    playerInfo->setVisible(tuturialStep != 0);
    shop->setVisible(tuturialStep != 0);
    engine::Menu* menu = engine::Menu::createWithItems({playerInfo, shop, help});
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    menu->setPosition(size.width - 150, size.height - 70);
    menu->alignItemsHorizontallyWithPadding(10);
    addChild(menu, kSmallButtonsZOrder);
    return true;
}

void QXLGameStartScene::initMenu() {
    const StringTable table = Lang::readTable();
    // An empty table leaves out the market button too, since both menus are built below.
    if (table.empty()) return;
    const std::pair<const char*, void (QXLGameStartScene::*)(engine::MenuItem*)> entries[] = {
        {"single_game", &QXLGameStartScene::clickStart},
        {"multi_game", &QXLGameStartScene::clickPKStart},
        {"setting_game", &QXLGameStartScene::clickSetting},
    };
    std::vector<engine::MenuItem*> buttons;
    for (const auto& [key, handler] : entries) {
        engine::Sprite* pressed = menulooks::picture(kMenuButton, 0.95f);
        // click is a copy of the member pointer, so the button can still call it after the local
        // entries array is gone.
        MenuItemButton* button = MenuItemButton::create(
            Lang::textIn(table, key), kMenuFont, kMenuFontSize, engine::Sprite::create(kMenuButton),
            pressed, [this, click = handler](engine::MenuItem* sender) { (this->*click)(sender); });
        if (!button) continue;
        menulooks::shiftLook(pressed, {0.05f, 0.05f});
        button->setScale(0.8f);
        buttons.push_back(button);
    }
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    engine::Menu* menu = engine::Menu::createWithItems(buttons);
    menu->alignItemsVerticallyWithPadding(10);
    menu->setPosition(size.width - 150, size.height / 2 - 20);
    addChild(menu);

    engine::MenuItem* market =
        menulooks::pictureButton(kMarket, {.normalScale = 0.8f, .pressedScale = 0.8f},
                                 [this](engine::MenuItem* sender) { clickMobileMM(sender); });
    engine::Menu* marketMenu = engine::Menu::createWithItems({market});
    marketMenu->setPosition(size.width - 50, 50);
    addChild(marketMenu);
}

void QXLGameStartScene::rotaWorld() {
    // The callback at the end of a laugh may come when there is no globe, after a rebuild that
    // stopped early.
    if (!world) return;
    // A laugh that ends after the content was rebuilt finds the new globe already turning.
    world->stopActionByTag(kWorldTurnTag);
    engine::Action* turn =
        engine::RepeatForever::create(engine::RotateBy::create(kWorldTurnSeconds, -360));
    turn->setTag(kWorldTurnTag);
    world->runAction(turn);
}

void QXLGameStartScene::playBoyMove() {
    // Nothing is stopped here: the caller makes sure that no other animation runs on the sprite,
    // as clickBoy does with stopAllActions, or two would set its frame in turn.
    boy->runAction(engine::RepeatForever::create(engine::Animate::create(boyMove.get())));
}

void QXLGameStartScene::clickStart(engine::MenuItem*) {
    engine::Scene* next = tuturialStep != 0 ? BigLevelLayer::scene() : Tuturial::scene();
    // Replacing ends this screen instead of keeping it underneath, so coming back takes a new
    // start screen, which reads the step afresh.
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(kStartFade, next));
}

void QXLGameStartScene::clickPKStart(engine::MenuItem*) {
    if (tuturialStep > 2) {
        engine::Director::getInstance().replaceScene(ScenePKStart::create());
    } else {
        engine::MessageBox::show(Lang::getInstance()->getValueByKey("newgame_error"), "");
    }
}

void QXLGameStartScene::clickSetting(engine::MenuItem*) {
    engine::Director::getInstance().pushScene(
        engine::TransitionFade::create(kSettingsFade, OptionsSet::scene()));
}

void QXLGameStartScene::clickPlayerInfo(engine::MenuItem*) {
    // scene() gives a layer here, not a scene, so it is wrapped in one below.
    UserInfoLayer* screen = UserInfoLayer::scene();
    if (!screen) {
        // An empty scene over this one would leave the player nothing but the exit dialog.
        engine::Log::write("player info: cannot be shown without its pictures");
        return;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(screen);
    engine::Director::getInstance().pushScene(scene);
}

void QXLGameStartScene::clickShop(engine::MenuItem*) {
    engine::Director::getInstance().pushScene(SceneShopLayer::scene());
}

void QXLGameStartScene::clickHelp(engine::MenuItem*) {}

void QXLGameStartScene::clickMobileMM(engine::MenuItem*) {
    HostBridge::getInstance()->MMEntrance();
}

void QXLGameStartScene::clickBoy(engine::MenuItem*) {
    if (world) world->stopAllActions();
    // This also drops a laugh still in progress, with its final callback, so a second touch starts
    // the laugh over and the walk resumes once.
    boy->stopAllActions();
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    if (laughId) audio.stopEffect(*laughId);
    laughId.reset();
    if (Config::sharedConfig()->getAudioState()) laughId = audio.playEffect(kLaugh);
    // Two idle cycles of 7 frames at 0.2 s make 2.8 s before the callback sets the globe and the
    // walk going.
    boy->runAction(
        engine::Sequence::create(engine::Repeat::create(engine::Animate::create(boyIdle.get()), 2),
                                 engine::CallFunc::create([this] {
                                     rotaWorld();
                                     playBoyMove();
                                 })));
}
