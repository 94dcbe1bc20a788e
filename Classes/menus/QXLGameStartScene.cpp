#include "menus/QXLGameStartScene.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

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
    return layer->init() ? layer : nullptr;
}

void QXLGameStartScene::onEnter() {
    ExitCCLayer::onEnter();
    mainScene();
}

void QXLGameStartScene::mainScene() {
    removeAllChildren();
    engine::Size size = engine::Director::getInstance().getVisibleSize();
    engine::Sprite* background = engine::Sprite::create("Background/start_ipad.jpg");
    if (!background) return;
    background->setPosition({size.width / 2, size.height / 2});
    addChild(background, 0);
}
