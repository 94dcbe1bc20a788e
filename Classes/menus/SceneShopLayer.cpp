/*
 * Builds the shop once and then swaps only the list beside the tabs. initShop lays out the
 * background, the close button, the tab column and the counters, and puts up the tools list; from
 * then on the tab handlers go through switchTab, which replaces list_ and records currentTab_. The
 * counters change only when updateStoreInfo is called, so code that spends or earns coins while
 * the shop is open must call it; running lets such code find the shop.
 */
#include "menus/SceneShopLayer.h"

#include "GameFont.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "menus/CharacterListView.h"
#include "menus/ItemListView.h"
#include "menus/MenuButtons.h"
#include "menus/QXLFreeCoinList.h"
#include "player/ItemManager.h"

namespace {
// Indices into the counters.
enum Counter { Coins, Eye, Clean, Time, Bomb, Revive };

// The enum's order is the order of tabs_: Characters 0, Tools 1, FreeCoins 2. Change both
// together.
std::size_t indexOf(SceneShopLayer::Tab tab) {
    return static_cast<std::size_t>(tab);
}
}  // namespace

engine::Scene* SceneShopLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SceneShopLayer* shop = create()) scene->addChild(shop);
    return scene;
}

SceneShopLayer* SceneShopLayer::create() {
    auto* shop = new SceneShopLayer();
    shop->autorelease();
    return shop->init() && shop->initShop() ? shop : nullptr;
}

SceneShopLayer* SceneShopLayer::running() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    // Only direct children are looked at, which is where scene() puts the shop; one nested deeper
    // gives null.
    for (const auto& child : scene->getChildren()) {
        if (auto* shop = dynamic_cast<SceneShopLayer*>(child.get())) return shop;
    }
    return nullptr;
}

bool SceneShopLayer::initShop() {
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    const float cx = window.width / 2;
    const float cy = window.height / 2;
    if (engine::Sprite* background = engine::Sprite::create("store/bg.png")) {
        background->setScaleY(0.9005628f);
        background->setPosition(cx, cy);
        addChild(background);
    }

    engine::MenuItemSprite* close =
        scaledButton("UI/btn_Close.png", "UI/btn_Close.png", 0.6f,
                     [this](engine::MenuItem* item) { onGoBack(item); });
    // The close button and the three tabs are required; the background, the labels and the list
    // may be missing and the shop still opens.
    if (!close) return false;
    close->setPosition(70, window.height - 20);
    engine::Menu* closeMenu = engine::Menu::createWithItems({close});
    closeMenu->setPosition(0, 0);
    addChild(closeMenu);

    tabs_ = {
        engine::MenuItemImage::create("store/btnCha_on.png", "store/btnCha_off.png",
                                      [this](engine::MenuItem* item) { onChaClick(item); }),
        engine::MenuItemImage::create("store/btnItem_on.png", "store/btnItem_off.png",
                                      [this](engine::MenuItem* item) { onItemClick(item); }),
        engine::MenuItemImage::create("store/btnCoinFree_on.png", "store/btnCoinFree_off.png",
                                      [this](engine::MenuItem* item) { onFreeCoinClick(item); })};
    // The buttons are checked here because the lines below use them and hand them to the menu
    // untested.
    for (engine::MenuItem* tab : tabs_) {
        if (!tab) return false;
    }
    // The free-coin offer stays out of reach while its tab is hidden.
    tabs_[indexOf(Tab::FreeCoins)]->setVisible(false);
    engine::Menu* tabMenu = engine::Menu::createWithItems({tabs_.begin(), tabs_.end()});
    tabMenu->setScale(0.8f);
    tabMenu->alignItemsVerticallyWithPadding(10);
    tabMenu->setPosition(cx + 240, cy - 50);
    addChild(tabMenu);

    labels_[Coins] = engine::Label::create("", kGameFont, 20);
    if (labels_[Coins]) {
        labels_[Coins]->setColor({250, 227, 33});
        labels_[Coins]->setPosition(cx - 150, cy + 185);
    }
    // The tools stand 70 units apart, with time before clean on the screen although the enum has
    // them the other way round; the index, not the position, ties a label to its count.
    const std::pair<Counter, float> tools[] = {
        {Eye, -40}, {Time, 30}, {Clean, 100}, {Bomb, 170}, {Revive, 240}};
    for (const auto& [counter, dx] : tools) {
        labels_[counter] = engine::Label::create("", kGameFont, 14);
        if (!labels_[counter]) continue;
        labels_[counter]->setColor(engine::Color3B::black());
        labels_[counter]->setPosition(cx + dx, cy + 190);
    }
    for (const auto& label : labels_) {
        if (label) addChild(label);
    }
    updateStoreInfo();

    // The first list is made directly: currentTab_ already starts as Tools, so switchTab would
    // return before creating one.
    list_ = createList(Tab::Tools);
    if (list_) addChild(list_);
    selectTab({tabs_.begin(), tabs_.end()}, tabs_[indexOf(Tab::Tools)]);
    currentTab_ = Tab::Tools;
    return true;
}

void SceneShopLayer::updateStoreInfo() {
    const ItemManager* items = ItemManager::getInstance();
    // The order here must follow Counter, for values[i] goes to labels_[i]: Bomb is 4 in both.
    const int values[] = {items->getCoin(),     items->getEyeItem(),  items->getCleanItem(),
                          items->getTimeItem(), items->getBombItem(), items->getReviveItem()};
    for (std::size_t i = 0; i < counts_.size(); ++i) {
        counts_[i] = std::to_string(values[i]);
        if (labels_[i]) labels_[i]->setString(counts_[i]);
    }
}

void SceneShopLayer::onChaClick(engine::MenuItem* /*sender*/) {
    switchTab(Tab::Characters);
}

void SceneShopLayer::onItemClick(engine::MenuItem* /*sender*/) {
    switchTab(Tab::Tools);
}

void SceneShopLayer::onFreeCoinClick(engine::MenuItem* /*sender*/) {
    switchTab(Tab::FreeCoins);
}

void SceneShopLayer::onGoBack(engine::MenuItem* /*sender*/) {
    engine::Director::getInstance().popScene();
}

QXLFreeCoinList* SceneShopLayer::getFreeCoinList() const {
    return currentTab_ == Tab::FreeCoins ? dynamic_cast<QXLFreeCoinList*>(list_.get()) : nullptr;
}

engine::MenuItem* SceneShopLayer::getTabButton(Tab tab) const {
    return tabs_[indexOf(tab)];
}

void SceneShopLayer::switchTab(Tab tab) {
    // The button is set even for the current tab, so touching it again leaves it selected while
    // its list stays as it is.
    selectTab({tabs_.begin(), tabs_.end()}, tabs_[indexOf(tab)]);
    if (tab == currentTab_) return;
    // list_ still holds the old list after this, until the next assignment lets it go.
    if (list_) list_->removeFromParent();
    list_ = createList(tab);
    if (list_) addChild(list_);
    currentTab_ = tab;
}

engine::Node* SceneShopLayer::createList(Tab tab) {
    switch (tab) {
        case Tab::Characters:
            return CharacterListView::create();
        case Tab::Tools:
            return ItemListView::create();
        case Tab::FreeCoins:
            return QXLFreeCoinList::create();
    }
    return nullptr;
}
