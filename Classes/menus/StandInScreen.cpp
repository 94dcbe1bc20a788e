/*
 * Builds a scene whose layer shows one centred name and goes away on a back key, a menu key or the
 * end of a touch. The three handlers meet in leave, which pops the running scene, so the scene
 * must have been pushed over another one.
 */
#include "menus/StandInScreen.h"

#include "GameFont.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

engine::Scene* StandInScreen::scene(const std::string& screenName) {
    auto* layer = new StandInScreen();
    layer->autorelease();
    layer->init();
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    if (engine::Label* label = engine::Label::create(screenName, kGameFont, 34)) {
        label->setPosition(size.width / 2, size.height / 2);
        layer->addChild(label);
    }
    layer->setTouchMode(engine::TouchMode::Targeted);
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

void StandInScreen::onBackKey() {
    leave();
}

void StandInScreen::onMenuKey() {
    leave();
}

bool StandInScreen::onTouchBegan(engine::Touch*) {
    // In targeted mode only a claimed touch is reported again when it ends.
    return true;
}

void StandInScreen::onTouchEnded(engine::Touch*) {
    leave();
}

void StandInScreen::leave() {
    engine::Director::getInstance().popScene();
}
