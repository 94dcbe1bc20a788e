/*
 * Builds the screen in initData and then lets the carousel drive it: a settled card arrives in
 * itemChangeCallback, and a tap runs the centred card's own callback, which may replace the scene.
 * The card's tag ties the parts together, being its picture number, its chapter and the end of its
 * name key, with 0 for the endless card. Children are found again by tag, so they must be added
 * before the code that looks them up. At tutorial step 1 the card change, chapter and back
 * handlers do nothing.
 */
#include "level/BigLevelLayer.h"

#include <string>
#include <vector>

#include "Config/Lang.h"
#include "GameFont.h"
#include "Scene/SceneReady.h"
#include "SceneWithLayer.h"
#include "components/MenuPage.h"
#include "components/NumberText.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/MessageBox.h"
#include "engine/ui/MenuItemSprite.h"
#include "level/NoteLayer.h"
#include "level/SmallLevel.h"
#include "level/StageConfig.h"
#include "menus/QXLGameStartScene.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {
constexpr int kCardCount = 8;
// Each card picture is a strip of three looks side by side.
constexpr float kCardWidth = 309;
constexpr float kCardHeight = 256;
constexpr float kCardScale = 0.73f;
constexpr float kCardPadding = 100;
// Labels lie in front of the cards, while the card light, at 99, shines from behind them.
constexpr int kCarouselZOrder = 100;
constexpr int kLabelZOrder = 101;

engine::Sprite* cardLook(const std::string& file, float left) {
    return engine::Sprite::create(file, engine::Rect(left, 0, kCardWidth, kCardHeight));
}

engine::Label* addLabel(engine::Node* parent, float size, engine::Vec2 at, int tag) {
    // "test" stands until setLevelNameByTag puts in the real text.
    engine::Label* label = engine::Label::create("test", kGameFont, size);
    if (!label) return nullptr;
    label->setPosition(at);
    parent->addChild(label, kLabelZOrder, tag);
    return label;
}

engine::Sprite* addPicture(engine::Node* parent, const char* file, float scale, engine::Vec2 at,
                           int zOrder, int tag = engine::Node::kNoTag) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setScale(scale);
    sprite->setPosition(at);
    parent->addChild(sprite, zOrder, tag);
    return sprite;
}
}  // namespace

engine::Scene* BigLevelLayer::scene() {
    return sceneWithLayer(create());
}

BigLevelLayer* BigLevelLayer::create() {
    auto* layer = new BigLevelLayer();
    layer->init();
    layer->initData();
    layer->autorelease();
    return layer;
}

void BigLevelLayer::initData() {
    // Undoes the ModeEndless that clickNoLimitMode may have left in the shared StageConfig.
    StageConfig::getInstance()->gameMode = ModeNormal;
    const engine::Size v = engine::Director::getInstance().getVisibleSize();
    addPicture(this, "Background/bigLevelChoose_iphone.jpg", 1, {v.width / 2, v.height / 2}, 0);
    // Has to run before addCarousel, which fetches these nodes by tag and hands them to the
    // carousel.
    addDecorations();
    addBackButton();
    addCarousel();
    // Set by hand, since the carousel's first centring happens before its callback is installed.
    setLevelNameByTag(1);
}

void BigLevelLayer::addDecorations() {
    const engine::Size v = engine::Director::getInstance().getVisibleSize();
    addPicture(this, "UI/ppt.png", 0.6f, {v.width / 2, v.height / 2 - 203}, 3, kStandTag);
    addPicture(this, "UI/ppt_light_alpha.png", 0.6f, {v.width / 2 + 14, v.height / 2 - 144}, 101,
               kStandLightTag);
    engine::Label* progress =
        addLabel(this, 22, {v.width / 2 + 11, v.height / 2 - 70}, kProgressLabelTag);
    if (progress) progress->setColor({255, 0, 0});
    addLabel(this, 30, {v.width / 2 + 11, v.height / 2 - 40}, kNameLabelTag);
    addPicture(this, "UI/light_alpha.png", 1, {v.width / 2 + 11, v.height / 2 + 140}, 99,
               kCardLightTag);
}

void BigLevelLayer::addBackButton() {
    const char* file = "localeRes/cn/bigLevel_return.png";
    engine::Sprite* normal = engine::Sprite::create(file);
    if (!normal) return;
    normal->setScale(0.65f);
    engine::Sprite* pressed = engine::Sprite::create(file);
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(
        normal, pressed, [this](engine::MenuItem* item) { clickBackCallback(item); });
    // The pressed look is slightly larger than the normal one, 0.68 against 0.65, and is nudged
    // right and down: a 100 x 100 picture moves by (2.5, -1.5).
    if (pressed) {
        const engine::Size size = pressed->getContentSize();
        pressed->setScale(0.68f);
        pressed->setPosition(0.05f * size.width / 2, -0.03f * size.height / 2);
    }
    const engine::Size v = engine::Director::getInstance().getVisibleSize();
    engine::Menu* menu = engine::Menu::createWithItems({button});
    menu->setPosition(v.width / 2 + 23, v.height / 2 - 193);
    addChild(menu, 3);
}

void BigLevelLayer::addCarousel() {
    const int lock = UserData::getInstance()->getUserLevelLock();
    std::vector<engine::MenuItem*> cards;
    for (int tag = 0; tag < kCardCount; ++tag) {
        const std::string file = "level/frontPage/" + std::to_string(tag) + ".png";
        // The normal look is the middle third of the strip, the selected look the left third and
        // the disabled look the right third, starting at x 309, 0 and 618.
        engine::MenuItemSprite* card = engine::MenuItemSprite::create(
            cardLook(file, kCardWidth), cardLook(file, 0), cardLook(file, 2 * kCardWidth));
        // A card that cannot be made is left out; the others keep their tags, so their chapters do
        // not shift.
        if (!card) continue;
        if (tag == 0) {
            card->setCallback([this](engine::MenuItem* item) { clickNoLimitMode(item); });
        } else {
            card->setCallback([this](engine::MenuItem* item) { clickToSmallLevel(item); });
        }
        card->setTag(tag);
        card->setScale(kCardScale);
        // Cards 0 and 1 are open even when the stored lock is 0; a lock of 3 opens cards 0 to 3.
        card->setEnabled(lock < 2 ? tag <= 1 : tag <= lock);
        cards.push_back(card);
    }
    const engine::Size v = engine::Director::getInstance().getVisibleSize();
    MenuPage* carousel = MenuPage::createWithArray(cards);
    // Must come before the centring below, which reads the x positions the cards get here.
    carousel->alignItemsHorizontallyWithPadding(kCardPadding);
    // With card 1 present, this x lasts until setCenterItemByTag replaces it; the y stays, as the
    // carousel moves sideways.
    carousel->setPosition(v.width / 2 + 100, v.height / 2 + 120);
    addChild(carousel, kCarouselZOrder);
    // The progress label goes last because the carousel hides the fourth node without showing it
    // again; setLevelNameByTag decides whether it reappears.
    carousel->setLightEffect(getChildByTag(kStandLightTag), getChildByTag(kNameLabelTag),
                             getChildByTag(kCardLightTag), getChildByTag(kProgressLabelTag));
    // Settles before it returns and while no callback is set, so itemChangeCallback is not called
    // during the build.
    carousel->setCenterItemByTag(1, true);
    carousel->setItemChangeCallback([this](engine::MenuItem* item) { itemChangeCallback(item); });
}

void BigLevelLayer::setLevelNameByTag(int tag) {
    const Lang* lang = Lang::getInstance();
    const UserData* user = UserData::getInstance();
    // The cast gives null when the label could not be created, and the rest of the screen then
    // works without it.
    if (auto* name = dynamic_cast<engine::Label*>(getChildByTag(kNameLabelTag))) {
        name->setString(lang->getValueByKey("Level_" + std::to_string(tag)));
    }
    auto* progress = dynamic_cast<engine::Label*>(getChildByTag(kProgressLabelTag));
    if (!progress) return;
    // With the player in chapter 3 at level 5, card 3 shows the label with a 5 and the other cards
    // hide it.
    progress->setVisible(tag == user->getBigLevel());
    if (progress->isVisible()) {
        progress->setString(
            formatWithNumber(lang->getValueByKey("currentProcess"), user->getSmallLevel()));
    }
}

void BigLevelLayer::itemChangeCallback(engine::MenuItem* item) {
    if (isWelcoming()) return;
    if (item->isEnabled()) {
        // The locked branch below can leave the progress label alone: the drag hid it and the
        // carousel does not bring it back.
        setLevelNameByTag(item->getTag());
    } else if (auto* name = dynamic_cast<engine::Label*>(getChildByTag(kNameLabelTag))) {
        name->setString(Lang::getInstance()->getValueByKey("Level_lock"));
    }
}

void BigLevelLayer::clickToSmallLevel(engine::MenuItem* card) {
    if (isWelcoming()) return;
    StageConfig::getInstance()->gameMode = ModeNormal;
    UserData* user = UserData::getInstance();
    const int chapter = card->getTag();
    // Compared before setBigLevel overwrites the old chapter. From chapter 2, level 5, tapping
    // card 2 keeps level 5, while tapping card 3 saves chapter 3, level 1.
    if (chapter != user->getBigLevel()) {
        user->setSmallLevel(1);
        SqlTool::getInstance()->saveLevelInfo(chapter, 1);
    }
    user->setBigLevel(chapter);
    // The player data is set first, because scene() builds the next screen before replaceScene is
    // entered.
    engine::Director::getInstance().replaceScene(SmallLevel::scene());
}

void BigLevelLayer::clickNoLimitMode(engine::MenuItem* /*card*/) {
    // No isWelcoming check is needed: step 1 fails this test just as step 2 does and gets the
    // message.
    if (UserData::getInstance()->getTuturialStep() > 2) {
        StageConfig::getInstance()->gameMode = ModeEndless;
        engine::Director::getInstance().replaceScene(SceneReady::scene());
    } else {
        engine::MessageBox::show(Lang::getInstance()->getValueByKey("newgame_error_1"), "");
    }
}

void BigLevelLayer::clickBackCallback(engine::MenuItem* /*button*/) {
    if (isWelcoming()) return;
    engine::Director::getInstance().replaceScene(QXLGameStartScene::scene());
}

void BigLevelLayer::onEnterTransitionDidFinish() {
    ExitCCLayer::onEnterTransitionDidFinish();
    if (!isWelcoming()) return;
    // Added after the transition so that its slide-in does not run during it. Pressing OK on a
    // welcome note sets step 2, so the next visit shows none.
    NoteLayer* note = NoteLayer::create();
    if (!note) return;
    note->setContent(Lang::getInstance()->getValueByKey("welcome"));
    note->setNoteType(NoteLayer::NoteWelcome);
    addChild(note, kNoteZOrder);
}

void BigLevelLayer::onExit() {
    ExitCCLayer::onExit();
    // The cache is shared and the next scene was built before this one exits, so its pictures
    // leave the cache too; a later sprite has to load its file again.
    engine::TextureCache::getInstance().removeAllTextures();
}

bool BigLevelLayer::isWelcoming() {
    // Read anew at each call, so the handlers answer as soon as the note's OK sets step 2.
    return UserData::getInstance()->getTuturialStep() == 1;
}
