#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// A colour with components from 0 to 1 (larger values count as 1 when drawn).
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

// How a particle system emits and moves its particles (gravity mode). A "variance" is the
// largest amount a particle's value may differ either way from the base value.
struct ParticleSettings {
    int totalParticles = 100;
    // Seconds of emission; negative emits for ever.
    float duration = -1;
    // Particles per second; zero emits the whole total over the duration.
    float emissionRate = 0;
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    // Direction of travel in degrees, counter-clockwise from the x axis.
    float angle = 90, angleVariance = 0;
    float life = 1, lifeVariance = 0;
    float startSize = 10, startSizeVariance = 0;
    // Negative keeps the start size.
    float endSize = -1, endSizeVariance = 0;
    // Where particles appear around the emitter.
    Vec2 positionVariance;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};
};

// A node that emits textured particles from its position, moves them every frame and, when
// asked, removes itself from its parent once emission has ended and the last particle died.
// Its random numbers come from a generator of its own, so the game's stream is left alone.
class ParticleSystem : public Node {
public:
    // A system with `settings`, drawing `texture` (or plain squares without one).
    [[nodiscard]] static ParticleSystem* create(const ParticleSettings& settings, Texture* texture);
    // A burst flying out in every direction (the settings of `explosionSettings`).
    [[nodiscard]] static ParticleSystem* createExplosion(int totalParticles = 700);
    // Flakes drifting down from a line across the window (the settings of `snowSettings`).
    [[nodiscard]] static ParticleSystem* createSnow(int totalParticles = 700);
    // The explosion's settings.
    [[nodiscard]] static ParticleSettings explosionSettings(int totalParticles);
    // The snow's settings.
    [[nodiscard]] static ParticleSettings snowSettings(int totalParticles);

    // The settings; changing them affects particles emitted from then on.
    [[nodiscard]] ParticleSettings& settings() { return settings_; }
    void setTexture(Texture* texture) { texture_ = texture; }
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    // Changes the most particles alive at once (storage is made here, not per frame).
    void setTotalParticles(int total);
    void setDuration(float seconds) { settings_.duration = seconds; }
    void setGravity(Vec2 gravity) { settings_.gravity = gravity; }
    void setSpeed(float speed) { settings_.speed = speed; }
    void setSpeedVar(float variance) { settings_.speedVariance = variance; }
    void setStartColor(const Color4F& color) { settings_.startColor = color; }
    void setEmissionRate(float perSecond) { settings_.emissionRate = perSecond; }
    // Whether the system leaves its parent when it has finished.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    [[nodiscard]] bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // Whether emission is still going on.
    [[nodiscard]] bool isActive() const { return active_; }
    // Number of particles alive.
    [[nodiscard]] int getParticleCount() const { return static_cast<int>(particles_.size()); }
    // Stops emitting; living particles fly on.
    void stopSystem() { active_ = false; }
    // Starts emitting from the beginning again.
    void resetSystem();

    void onEnter() override;
    void update(float dt) override;
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld,
              uint8_t displayedOpacity) override;

protected:
    ParticleSystem(const ParticleSettings& settings, Texture* texture);

private:
    struct Particle {
        Vec2 position, velocity;
        Color4F color, colorStep;
        float size, sizeStep;
        float timeLeft;
    };
    [[nodiscard]] float randomMinus1To1();
    void emit();
    void emitFor(float dt);
    void moveParticles(float dt);

    ParticleSettings settings_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    float elapsed_ = 0;
    float emitCredit_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    uint32_t randomState_;
};

}  // namespace engine
