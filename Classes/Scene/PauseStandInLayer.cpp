/*
 * Shows an empty scene that takes taps and keys, each of which leads to the same resume-and-pop
 * step.
 */
#include "Scene/PauseStandInLayer.h"

#include "Config/Config.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"

engine::Scene* PauseStandInLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new PauseStandInLayer();
    if (layer->init()) scene->addChild(layer);
    // Gives up the reference from new: the scene keeps the layer alive, or the layer is freed here
    // if init failed.
    layer->release();
    return scene;
}

bool PauseStandInLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void PauseStandInLayer::onTouchesEnded(const std::vector<engine::Touch*>& /*touches*/) {
    resumeGame();
}

void PauseStandInLayer::resumeGame() {
    // Later taps or keys must not pop a second scene, which would be the game itself.
    if (left) return;
    left = true;
    engine::Director& director = engine::Director::getInstance();
    director.resume();
    if (Config::sharedConfig()->getAudioState()) {
        engine::AudioEngine& audio = engine::AudioEngine::getInstance();
        audio.resumeAllEffects();
        audio.resumeBackgroundMusic();
    }
    director.popScene();
}
