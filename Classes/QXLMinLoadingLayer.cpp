/*
 * Centres the loading picture in the visible area on entering the screen, then times its own
 * removal.
 */
#include "QXLMinLoadingLayer.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

QXLMinLoadingLayer* QXLMinLoadingLayer::create() {
    auto* layer = new QXLMinLoadingLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

void QXLMinLoadingLayer::onEnter() {
    CoverLayer::onEnter();
    engine::Director& director = engine::Director::getInstance();
    engine::Size size = director.getVisibleSize();
    // The visible area need not start at (0, 0), so its origin is added below: origin (0, 40) and
    // size 800 x 400 put the centre at (400, 240).
    engine::Vec2 origin = director.getVisibleOrigin();
    engine::Texture* texture =
        engine::TextureCache::getInstance().addImage("UI/loading/uiloading_bg.jpg");
    // A texture that failed to load is not passed on to the sprite; both failures end in the check
    // below.
    engine::Sprite* background = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (!background) {
        engine::Log::write("Fun QXLMinLoadingLayer::onEnter() Run Error!");
        return;  // the layer stays, empty
    }
    background->setPosition({origin.x + size.width / 2, origin.y + size.height / 2});
    addChild(background, 1);
    removeLater();
}
