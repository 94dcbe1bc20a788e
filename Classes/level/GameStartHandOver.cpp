/*
 * Logs the chosen mode, chapter and level from the shared StageConfig and UserData, then returns a
 * bare layer whose keys lead back. Callers must set both before calling scene(), which reads them
 * at once.
 */
#include "level/GameStartHandOver.h"

#include "SceneWithLayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "level/BigLevelLayer.h"
#include "level/StageConfig.h"
#include "player/UserData.h"

engine::Scene* GameStartHandOver::scene() {
    const UserData* user = UserData::getInstance();
    const StageConfig* stage = StageConfig::getInstance();
    engine::Log::write(
        "game start: mode %d, boss %d, chapter %d, level %d (no game start screen yet)",
        static_cast<int>(stage->gameMode), stage->getIsBoss() ? 1 : 0, user->getBigLevel(),
        user->getSmallLevel());
    auto* layer = new GameStartHandOver();
    layer->init();
    layer->autorelease();
    return sceneWithLayer(layer);
}

GameStartHandOver::GameStartHandOver() {
    // Key events have to be switched on, as the two key handlers are this layer's way out.
    setKeypadEnabled(true);
}

void GameStartHandOver::onBackKey() {
    engine::Director::getInstance().replaceScene(BigLevelLayer::scene());
}

void GameStartHandOver::onMenuKey() {
    onBackKey();
}
