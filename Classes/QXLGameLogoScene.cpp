#include "QXLGameLogoScene.h"

#include "BrokenContent.h"
#include "SceneWithLayer.h"
#include "engine/actions/Actions.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "menus/QXLGameStartScene.h"

namespace {

constexpr const char* kLogo = "Background/frontPage2.png";
constexpr float kWaitAfterPreload = 1.4f;
constexpr float kFadeDuration = 1.0f;

// The start screen's pictures, requested in this order; the loader serves them in order.
const char* const kPreloads[] = {
    "Background/start_ipad.jpg", "effect/snow.png",     "start/title.png",
    "start/char_move.png",       "start/char_idle.png", "start/world.png",
    "start/btn_store.png",       "start/btn_help.png",  "UI/loading/uiloading_bg.jpg",
};
// Requested once more with the callback, which therefore comes after every preload.
const char* const kLastRequest = "start/btn_help.png";

}  // namespace

engine::Scene* QXLGameLogoScene::scene() {
    return sceneWithLayer(create());
}

QXLGameLogoScene* QXLGameLogoScene::create() {
    auto* layer = new QXLGameLogoScene();
    layer->init();
    layer->autorelease();
    return layer;
}

void QXLGameLogoScene::onEnter() {
    engine::Layer::onEnter();
    setTouchEnabled(false);
    engine::Size size = engine::Director::getInstance().getVisibleSize();
    engine::Sprite* logo = engine::Sprite::create(kLogo);
    if (!logo) {
        // Nothing would be loaded and the screen would stay for ever.
        BrokenContent::stop(kLogo, "the logo picture cannot be shown");
        return;
    }
    logo->setPosition({size.width / 2, size.height / 2});
    addChild(logo, 1, 0);

    engine::TextureCache& cache = engine::TextureCache::getInstance();
    for (const char* picture : kPreloads) cache.addImageAsync(picture);
    // The request holds the layer, as a target is held, until its callback has run.
    engine::RefPtr<QXLGameLogoScene> target(this);
    cache.addImageAsync(kLastRequest,
                        [target](engine::Texture* texture) { target->OnLoadRecCallBack(texture); });
}

void QXLGameLogoScene::OnLoadRecCallBack(engine::Ref*) {
    // The rest of the start screen's pictures arrive while the logo stands still.
    QXLGameStartScene::preloadPictures();
    runAction(engine::Sequence::create(engine::DelayTime::create(kWaitAfterPreload),
                                       engine::CallFunc::create([this] { OnChangeScene(); })));
}

void QXLGameLogoScene::OnChangeScene() {
    QXLGameStartScene* start = QXLGameStartScene::create();
    if (!start) return;
    // The face of the character the save names is the one picture still to come; it arrives
    // in the first half of the fade, before the start screen is first entered.
    start->preloadContent();
    engine::Director::getInstance().replaceScene(
        engine::TransitionFade::create(kFadeDuration, sceneWithLayer(start)));
}
