/*
 * Simulates short-lived coloured squares that leave a node's origin, and queues one quad for each.
 * An update ages and moves the living particles first, then emits new ones while the system is
 * active. Emission works through a fractional credit, so the rate holds at any frame length. The
 * living particles sit packed at the front of one vector, capped at the configured total.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/QuadBuilder.h"

namespace engine {
namespace {

// Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. Clamping first keeps the cast in
// range for colours that drifted outside 0 to 1.
uint8_t toByte(float component, float scale = 1) {
    return static_cast<uint8_t>(std::clamp(component, 0.0f, 1.0f) * scale * 255.0f + 0.5f);
}

// Each system gets its own seed, fixed by creation order, so runs repeat exactly.
uint32_t nextSeed() {
    static uint32_t created = 0;
    // The final `| 1u` keeps the seed from being zero, a state that xorshift can never leave.
    return 0x9E3779B9u * ++created | 1u;
}

}  // namespace

ParticleSettings ParticleSystem::explosionSettings(int totalParticles) {
    ParticleSettings s;
    s.totalParticles = totalParticles;
    // The whole total leaves within a tenth of a second, and the particles then live 3 to 7
    // seconds.
    s.duration = 0.1f;
    s.speed = 70;
    s.speedVariance = 40;
    s.angle = 90;
    // A variance of 360 around 90 covers the full circle, so the burst has no preferred side.
    s.angleVariance = 360;
    s.life = 5;
    s.lifeVariance = 2;
    s.startSize = 15;
    s.startSizeVariance = 10;
    s.startColor = {0.7f, 0.1f, 0.2f, 1};
    s.startColorVariance = {0.5f, 0.5f, 0.5f, 0};
    s.endColor = {0.5f, 0.5f, 0.5f, 0};
    s.endColorVariance = {0.5f, 0.5f, 0.5f, 0};
    return s;
}

ParticleSettings ParticleSystem::snowSettings(int totalParticles) {
    // Flakes cross a 480-unit window in about their lifetime and fade as they reach the bottom.
    ParticleSettings s;
    s.totalParticles = totalParticles;
    // A negative duration means emission without an end, so such a system does not become inactive
    // by itself.
    s.duration = -1;
    // At 20 flakes a second living about 8 seconds, some 160 are in the air at once, unless the
    // total is lower.
    s.emissionRate = 20;
    s.gravity = {0, -10};
    s.speed = 60;
    s.speedVariance = 20;
    s.angle = -90;
    s.angleVariance = 10;
    s.life = 8;
    s.lifeVariance = 2;
    s.startSize = 10;
    s.startSizeVariance = 5;
    s.positionVariance = {400, 0};
    s.startColor = {1, 1, 1, 1};
    s.endColor = {1, 1, 1, 0.3f};
    return s;
}

ParticleSystem* ParticleSystem::create(const ParticleSettings& settings, Texture* texture) {
    auto* system = new ParticleSystem(settings, texture);
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createExplosion(int totalParticles) {
    return create(explosionSettings(totalParticles), nullptr);
}

ParticleSystem* ParticleSystem::createSnow(int totalParticles) {
    return create(snowSettings(totalParticles), nullptr);
}

ParticleSystem::ParticleSystem(const ParticleSettings& settings, Texture* texture)
    : settings_(settings), texture_(texture), randomState_(nextSeed()) {
    setTotalParticles(settings.totalParticles);
}

// A negative total becomes 0. Reserving up front spares emission from reallocating, and lowering
// the total drops the newest particles, which sit at the end.
void ParticleSystem::setTotalParticles(int total) {
    settings_.totalParticles = std::max(0, total);
    particles_.reserve(static_cast<size_t>(settings_.totalParticles));
    if (particles_.size() > static_cast<size_t>(settings_.totalParticles)) {
        particles_.resize(static_cast<size_t>(settings_.totalParticles));
    }
}

// The random state is left alone, so a restarted system continues its number sequence instead of
// repeating the first run.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCredit_ = 0;
    particles_.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

float ParticleSystem::randomMinus1To1() {
    // xorshift32: small, fast and independent of every other random stream.
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    // Dividing the 32-bit state by 2^31 gives 0 to 2, shifted to -1 to 1; a state of 0x80000000
    // yields exactly 0.
    return static_cast<float>(randomState_) / 2147483648.0f - 1.0f;
}

// Each varied value advances the random stream, so reordering these lines changes what a given
// seed produces. Start and end values are picked once, and the particle stores only the change per
// second between them.
void ParticleSystem::emit() {
    const ParticleSettings& s = settings_;
    auto vary = [this](float base, float variance) { return base + variance * randomMinus1To1(); };
    auto varyColor = [&](const Color4F& base, const Color4F& variance) {
        return Color4F{std::clamp(vary(base.r, variance.r), 0.0f, 1.0f),
                       std::clamp(vary(base.g, variance.g), 0.0f, 1.0f),
                       std::clamp(vary(base.b, variance.b), 0.0f, 1.0f),
                       std::clamp(vary(base.a, variance.a), 0.0f, 1.0f)};
    };
    Particle p;
    p.timeLeft = std::max(0.0f, vary(s.life, s.lifeVariance));
    p.position = {vary(0, s.positionVariance.x), vary(0, s.positionVariance.y)};
    const float radians = vary(s.angle, s.angleVariance) * std::numbers::pi_v<float> / 180;
    const float speed = vary(s.speed, s.speedVariance);
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
    p.size = std::max(0.0f, vary(s.startSize, s.startSizeVariance));
    const float endSize =
        s.endSize < 0 ? p.size : std::max(0.0f, vary(s.endSize, s.endSizeVariance));
    p.color = varyColor(s.startColor, s.startColorVariance);
    const Color4F end = varyColor(s.endColor, s.endColorVariance);
    // A life of 0 would divide by zero below, so the divisor has a tiny lower limit while
    // `timeLeft` itself stays 0.
    const float life = std::max(p.timeLeft, 1e-6f);
    p.sizeStep = (endSize - p.size) / life;
    p.colorStep = {(end.r - p.color.r) / life, (end.g - p.color.g) / life,
                   (end.b - p.color.b) / life, (end.a - p.color.a) / life};
    particles_.push_back(p);
}

// Turns elapsed time into whole particles and carries the fraction over to the next step.
void ParticleSystem::emitFor(float dt) {
    const ParticleSettings& s = settings_;
    const bool timed = s.duration >= 0;
    // Only the part of this step that lies inside the emission time counts.
    const float window = timed ? std::clamp(s.duration - elapsed_, 0.0f, dt) : dt;
    // An explicit rate wins. Otherwise a timed system spreads its total over its duration, so 100
    // particles in 0.1 s means 1000 a second, and an endless one emits its total each second.
    const float rate = s.emissionRate > 0        ? s.emissionRate
                       : timed && s.duration > 0 ? static_cast<float>(s.totalParticles) / s.duration
                                                 : static_cast<float>(s.totalParticles);
    emitCredit_ += rate * window;
    // The last step of a timed emission rounds, so a burst emits its whole total.
    if (timed && elapsed_ + dt >= s.duration) emitCredit_ = std::round(emitCredit_);
    while (emitCredit_ >= 1 && particles_.size() < static_cast<size_t>(s.totalParticles)) {
        emit();
        emitCredit_ -= 1;
    }
    // Credit is discarded while the system is full, or the backlog would burst out as soon as
    // particles died.
    if (particles_.size() >= static_cast<size_t>(s.totalParticles)) emitCredit_ = 0;
    elapsed_ += dt;
    if (timed && elapsed_ >= s.duration) active_ = false;
}

// Compacts while it moves: survivors are written back at `alive`, which never passes `i`, so no
// unread particle is overwritten and their order is kept.
void ParticleSystem::moveParticles(float dt) {
    const Vec2 gravity = settings_.gravity;
    size_t alive = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.timeLeft -= dt;
        if (p.timeLeft <= 0) continue;
        p.velocity += gravity * dt;
        // The position uses the velocity already changed by gravity in this step; swapping the two
        // lines would alter the paths.
        p.position += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeStep * dt);
        p.color = {p.color.r + p.colorStep.r * dt, p.color.g + p.colorStep.g * dt,
                   p.color.b + p.colorStep.b * dt, p.color.a + p.colorStep.a * dt};
        particles_[alive++] = p;
    }
    particles_.resize(alive);
}

void ParticleSystem::update(float dt) {
    // Moving comes first, so particles emitted in this step are drawn at their starting place with
    // their full life.
    moveParticles(dt);
    if (active_) emitFor(dt);
    // An inactive system stays until its last particle has died. Removal comes last because it may
    // drop the final reference to this object.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        unscheduleUpdate();
        removeFromParent(true);
    }
}

// Positions are relative to the node, so particles already in flight follow it when it moves. The
// node's opacity scales alpha alone: a particle alpha of 0.5 at opacity 128 gives 64.
void ParticleSystem::draw(RenderQueue& queue, const AffineTransform& nodeToWorld,
                          uint8_t displayedOpacity) {
    const float opacity = static_cast<float>(displayedOpacity) / 255.0f;
    for (const Particle& p : particles_) {
        const float half = p.size / 2;
        const Color4B color{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b),
                            toByte(p.color.a, opacity)};
        queue.add(texture_.get(),
                  makeQuad(nodeToWorld, {p.position.x - half, p.position.y - half, p.size, p.size},
                           {}, color));
    }
}

}  // namespace engine
