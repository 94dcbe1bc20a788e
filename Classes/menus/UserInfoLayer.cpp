/*
 * Assembles the player info screen and swaps one of three tab layers in and out of it. The three
 * layers are created up front and held by the screen, so a hidden tab keeps its state; currentTab_
 * tells which one is attached. The tab buttons go through switchTab, which updates the button
 * looks first and the layers second. The skill and character lists report back through click
 * handlers, on which the screen reads the coins or the current role again.
 */
#include "menus/UserInfoLayer.h"

#include "GameFont.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "menus/CharacterCellList.h"
#include "menus/DetailLayer.h"
#include "menus/MenuButtons.h"
#include "menus/RoleLayer.h"
#include "menus/SkillLayer.h"
#include "player/ItemManager.h"
#include "player/UserData.h"

namespace {
constexpr float kButtonScale = 0.6f;

// Looks up the current role on each call, so calling it after a change of character gives the new
// face.
std::string currentFace() {
    return CharacterCellList::facePicture(UserData::getInstance()->getCurrentRole());
}
}  // namespace

UserInfoLayer* UserInfoLayer::scene() {
    return create();
}

UserInfoLayer* UserInfoLayer::create() {
    auto* screen = new UserInfoLayer();
    screen->autorelease();
    if (!screen->init()) return nullptr;
    // Opaque: the engine passes a layer's opacity on to its children, and the screen's pictures
    // must not be dimmed. Nothing lies below its scene, so the black looks the same.
    screen->initWithColor({0, 0, 0, 255}, {});
    return screen->initDialog() ? screen : nullptr;
}

bool UserInfoLayer::initDialog() {
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    if (engine::Sprite* background = engine::Sprite::create("Background/editPlayer.png")) {
        background->setScaleY(0.9005628f);
        background->setPosition(window.width / 2, window.height / 2);
        addChild(background, 0);
    }

    detailLayer_ = DetailLayer::create();
    skillLayer_ = SkillLayer::create();
    roleLayer_ = RoleLayer::create();
    // The rest of the class uses these three without a null check, so the screen fails as a whole
    // if one is missing.
    if (!detailLayer_ || !skillLayer_ || !roleLayer_) return false;
    detailLayer_->setContentSize({530, 390});
    detailLayer_->setPosition(window.width / 2 + 86, window.height / 2 - 26);
    addChild(detailLayer_, 3);
    for (engine::Layer* tab : {static_cast<engine::Layer*>(skillLayer_.get()),
                               static_cast<engine::Layer*>(roleLayer_.get())}) {
        // These two layers are only sized and placed here. They stay without a parent until
        // switchTab adds them, while the detail layer is attached from the start.
        tab->setContentSize({560, 400});
        tab->setPosition(150, 0);
    }

    engine::MenuItemSprite* close =
        scaledButton("UI/btn_Close.png", "UI/btn_Close.png", kButtonScale,
                     [this](engine::MenuItem* item) { cancelMenuItemCallback(item); });
    // Without its close button the screen could not be left.
    if (!close) return false;
    close->setPosition(70, window.height - 28);
    engine::Menu* closeMenu = engine::Menu::createWithItems({close});
    closeMenu->setPosition(0, 0);
    addChild(closeMenu, 1);

    coinText_ = std::to_string(ItemManager::getInstance()->getCoin());
    coinLabel_ = engine::Label::create(coinText_, kGameFont, 16);
    if (coinLabel_) {
        coinLabel_->setColor({255, 255, 0});
        coinLabel_->setPosition(window.width / 2 + 110, window.height - 25);
        addChild(coinLabel_);
    }
    face_ = engine::Sprite::create(currentFace());
    if (face_) {
        face_->setScale(0.36f);
        face_->setPosition(135, window.height - 120);
        addChild(face_);
    }

    // The order must follow the Tab enum, because its values index this array.
    tabs_ = {scaledButton("store/btnDetail_on.png", "store/btnDetail_off.png", kButtonScale,
                          [this](engine::MenuItem* item) { menuItemDetailCallback(item); }),
             scaledButton("store/btnSkill_on.png", "store/btnSkill_off.png", kButtonScale,
                          [this](engine::MenuItem* item) { menuItemSkillCallback(item); }),
             scaledButton("store/btnChaChoose_on.png", "store/btnChaChoose_off.png", kButtonScale,
                          [this](engine::MenuItem* item) { menuRoleSkillCallback(item); })};
    float y = window.height - 200;
    for (engine::MenuItem* tab : tabs_) {
        // A tab whose button cannot be drawn is left out; the others still work.
        if (tab) tab->setPosition(165, y);
        // Moves down even for a missing button, so the others keep their places: in a window 480
        // high they sit at 280, 210 and 140.
        y -= 70;
    }
    engine::Menu* tabMenu = engine::Menu::createWithItems({tabs_.begin(), tabs_.end()});
    tabMenu->setPosition(0, 0);
    addChild(tabMenu, 2);
    // Button and currentTab_ are set directly, not through switchTab, as the detail layer is
    // already attached above.
    selectTab({tabs_.begin(), tabs_.end()}, tabs_[TabDetail]);
    currentTab_ = TabDetail;

    // The lists change the player's data themselves; these handlers only bring the coin label and
    // the face up to date.
    skillLayer_->getList()->setClickHandler(this, &UserInfoLayer::onSkillListItemClick);
    roleLayer_->getList()->setClickHandler(this, &UserInfoLayer::onRoleListItemClick);
    return true;
}

void UserInfoLayer::menuItemDetailCallback(engine::MenuItem* /*sender*/) {
    switchTab(TabDetail);
}

void UserInfoLayer::menuItemSkillCallback(engine::MenuItem* /*sender*/) {
    switchTab(TabSkill);
}

void UserInfoLayer::menuRoleSkillCallback(engine::MenuItem* /*sender*/) {
    switchTab(TabRole);
}

void UserInfoLayer::cancelMenuItemCallback(engine::MenuItem* /*sender*/) {
    engine::Director::getInstance().popScene();
}

void UserInfoLayer::onSkillListItemClick() {
    coinText_ = std::to_string(ItemManager::getInstance()->getCoin());
    if (coinLabel_) coinLabel_->setString(coinText_);
}

void UserInfoLayer::onRoleListItemClick() {
    // Swaps only the texture, so the sprite keeps the scale and position given in initDialog.
    if (face_) face_->setTexture(engine::TextureCache::getInstance().addImage(currentFace()));
}

// Any value other than the skill or role tab gives the detail layer, so the result is never null
// once initDialog has succeeded.
engine::Node* UserInfoLayer::tabLayer(int tab) const {
    switch (tab) {
        case TabSkill:
            return skillLayer_.get();
        case TabRole:
            return roleLayer_.get();
        default:
            return detailLayer_.get();
    }
}

void UserInfoLayer::switchTab(Tab tab) {
    // Done before the early return, so that touching the current tab's button again still leaves
    // it shown as selected. The return then avoids detaching and adding the same layer.
    selectTab({tabs_.begin(), tabs_.end()}, tabs_[tab]);
    if (tab == currentTab_) return;
    // The tab that goes is kept as it is, for when it is chosen again.
    tabLayer(currentTab_)->removeFromParent(false);
    // The layer just removed lives on through its RefPtr member. currentTab_ is updated last,
    // because the removal above needs the old value.
    addChild(tabLayer(tab));
    currentTab_ = tab;
}
