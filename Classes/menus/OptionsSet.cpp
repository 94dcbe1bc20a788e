/*
 * Builds a settings screen over a background picture and reacts to its buttons. The back button
 * and the text buttons share one handler that pops the scene, while the sound toggle has its own,
 * which flips the state in Config and makes the audio engine follow. Config holds the sound state:
 * the toggle takes its first position from it, and the handler reads it rather than the toggle.
 */
#include "menus/OptionsSet.h"

#include "Config/Config.h"
#include "Config/Lang.h"
#include "GameFont.h"
#include "components/MenuItemButton.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "menus/MenuLooks.h"

namespace {

constexpr float kButtonFontSize = 38;
constexpr float kButtonScale = 0.8f;
constexpr float kButtonGap = 10;
// Keys into the string table, listed from the top button to the bottom one.
const char* const kButtonTexts[] = {"contractus", "changelanguage", "moregame"};

}  // namespace

engine::Scene* OptionsSet::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

OptionsSet* OptionsSet::create() {
    auto* layer = new OptionsSet();
    layer->autorelease();
    layer->init();
    layer->build();
    return layer;
}

void OptionsSet::build() {
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    // Added first so that it lies behind everything else; if the picture is missing, the screen is
    // built without it.
    if (engine::Sprite* background = engine::Sprite::create("Background/start_ipad.jpg")) {
        background->setPosition(size.width / 2, size.height / 2);
        addChild(background);
    }
    if (engine::Sprite* credit = menulooks::picture("UI/credit.png", 0.9f)) {
        credit->setPosition(size.width / 2 - 150, size.height / 2);
        addChild(credit);
    }

    auto leave = [this](engine::MenuItem* sender) { goBack(sender); };
    engine::MenuItem* back = menulooks::pictureButton(
        "UI/button_end_menu.png", {.normalScale = 0.6f, .pressedScale = 0.6f}, leave);
    auto* on = engine::MenuItemImage::create("UI/button_sound.png", "UI/button_sound.png");
    auto* off = engine::MenuItemImage::create("UI/button_sound_off.png", "UI/button_sound_off.png");
    // The order of the two looks matters: index 0 is sound on and index 1 is sound off, as the
    // starting index below expects.
    engine::MenuItemToggle* sound = engine::MenuItemToggle::create(
        [this](engine::MenuItem* sender) { setOptionsSet(sender); }, {on, off});
    if (sound) sound->setSelectedIndex(Config::sharedConfig()->getAudioState() ? 0 : 1);
    // The offsets are written from the middle of the screen: in a view 960 wide, 70 - 480 = -410
    // is 70 from the left edge.
    if (back) back->setPosition(70 - size.width / 2, size.height / 2 - 20);
    if (sound) sound->setPosition(size.width / 2 - 150, size.height / 2 - 60);
    addChild(engine::Menu::createWithItems({back, sound}));
    addTextButtons();
}

void OptionsSet::addTextButtons() {
    const StringTable table = Lang::readTable();
    std::vector<engine::MenuItem*> buttons;
    for (const char* key : kButtonTexts) {
        MenuItemButton* button =
            MenuItemButton::create(Lang::textIn(table, key), kGameFont, kButtonFontSize,
                                   engine::Sprite::create("UI/baseBtn.png"), nullptr,
                                   [this](engine::MenuItem* sender) { goBack(sender); });
        // A button that cannot be made is left out, and the alignment closes the gap.
        if (!button) continue;
        button->setScale(kButtonScale);
        buttons.push_back(button);
    }
    // These buttons have their own menu because the alignment places every item in it and would
    // otherwise move the back and sound buttons.
    engine::Menu* menu = engine::Menu::createWithItems(buttons);
    menu->alignItemsVerticallyWithPadding(kButtonGap);
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    menu->setPosition(size.width - 150, size.height / 2 - 20);
    addChild(menu);
}

void OptionsSet::goBack(engine::MenuItem*) {
    // Returns to the scene below on the director's stack, so this screen has to be pushed, not run
    // as the only scene.
    engine::Director::getInstance().popScene();
}

void OptionsSet::setOptionsSet(engine::MenuItem*) {
    Config* config = Config::sharedConfig();
    // Flips the stored state instead of reading the toggle's index. The two agree because they
    // start equal and each press changes both: with sound on, a press stores off and the branch
    // below pauses.
    config->updateAudioState(!config->getAudioState());
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    if (config->getAudioState()) {
        audio.resumeAllEffects();
        // Resuming continues the music that was paused rather than starting it anew.
        audio.resumeBackgroundMusic();
    } else {
        audio.pauseAllEffects();
        audio.pauseBackgroundMusic();
    }
}
