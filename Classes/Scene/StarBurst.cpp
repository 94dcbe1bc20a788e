/*
 * Configures a single explosion of particles and hands it to the parent node, which keeps it from
 * then on.
 */
#include "Scene/StarBurst.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

void showStarBurst(engine::Node* parent, engine::Vec2 at) {
    engine::ParticleSystem* burst = engine::ParticleSystem::createExplosion(200);
    if (!parent || !burst) return;
    burst->setTexture(engine::TextureCache::getInstance().addImage("effect/stars.png"));
    burst->setDuration(0.02f);
    burst->setGravity({0, -160});
    burst->setSpeed(200);
    // Spreads the speeds around 200, from 150 to 250.
    burst->setSpeedVar(50);
    burst->setStartColor({255, 250, 250, 250});
    // No pointer is returned, so callers rely on this for the burst's removal.
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(at);
    parent->addChild(burst, 10);
}
