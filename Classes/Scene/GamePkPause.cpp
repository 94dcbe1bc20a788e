#include "Scene/GamePkPause.h"

#include "Scene/GameControl.h"
#include "Scene/GamePKLayer.h"
#include "Scene/LookingForItem.h"

GamePkPause* GamePkPause::create() {
    auto* layer = new GamePkPause();
    layer->autorelease();
    return layer->initDialog() ? layer : nullptr;
}

void GamePkPause::setSize(float a, float b) {
    // The dialog keeps the window's size it was built for and is scaled down onto the half,
    // from the half's corner, so its shade covers exactly the half.
    const engine::Size built = getContentSize();
    if (built.width <= 0 || built.height <= 0) return;
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    setScaleX(b / built.width);
    setScaleY(a / built.height);
}

void GamePkPause::cancelMenuItemCallback(engine::MenuItem* /*sender*/) {
    auto* half = dynamic_cast<GamePKLayer*>(getParent());
    if (!half) return;
    engine::RefPtr<GamePkPause> held(this);
    if (GameControl* control = half->getControl()) {
        control->pkUpdateItemData(getItemCount(1), getItemCount(2), getItemCount(3),
                                  getItemCount(4));
    }
    half->doContiune();
    removeFromParent(true);
}
