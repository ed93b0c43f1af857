/*
 * Simulates an emitter's particles and draws them as quads that face the camera. Update hands a
 * clock step to Advance, which moves and ages the living, drops the dead, then works out from the
 * rate and the bursts how many Emit should add. Positions and velocities are in the object's
 * space, so Draw converts them, and with `trail` it also shifts them against the emitter's own
 * movement. Stop ends emission only; OnDisable clears the particles as well.
 */
#include "runtime/render/Particles.h"

#include <algorithm>

#include "runtime/render/Painter.h"
#include "runtime/scene/Clock.h"
#include "runtime/scene/SceneObject.h"

namespace Runtime {
namespace {

// For one emitter. Particles due beyond it are dropped, not owed for later.
constexpr std::size_t kMaxParticles = 500;

// Effects roll dice of their own, so that changing one never changes the game's random numbers.
struct Dice {
    // Must not be zero: the shifts and xors in Roll would keep it zero for ever.
    std::uint32_t state = 0x9E3779B9;

    float Roll(ParticleSettings::Range range) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The upper 24 bits fit a float exactly, so the fraction stays below 1.
        return Lerp(range.min, range.max, static_cast<float>(state >> 8) / (1 << 24));
    }
};

float Sample(const std::vector<float>& curve, float fraction) {
    if (curve.empty()) return 1;
    const float place = fraction * static_cast<float>(curve.size() - 1);
    const auto before = static_cast<std::size_t>(place);
    return Lerp(curve[before], curve[std::min(before + 1, curve.size() - 1)], place - static_cast<float>(before));
}

// `turn` is how far round the spread it lies, from 0 to 1.
Vec3 RollHeading(const ParticleSettings& settings, float turn, Dice& dice) {
    const float spread = glm::radians(settings.spread);
    if (settings.flat) return glm::angleAxis(Lerp(-spread, spread, turn), kForward) * Normalized(settings.direction);
    // Rolling the cosine evenly, rather than the angle, spreads headings evenly over the sphere's
    // cap instead of crowding them at its middle.
    const float along = dice.Roll({std::cos(spread), 1}), around = turn * glm::two_pi<float>();
    const float across = std::sqrt(std::max(1 - along * along, 0.0f));
    return LookRotation(settings.direction) * Vec3(across * std::cos(around), across * std::sin(around), along);
}

}  // namespace

void ParticleEmitter::OnEnable() {
    FlatRenderer::OnEnable();
    time_ = 0;
    if (settings->autoPlay) Play();
}

void ParticleEmitter::OnDisable() {
    FlatRenderer::OnDisable();
    Stop();
    Clear();
    // Otherwise a trail would take the move made while disabled for one step.
    drawnAt_.reset();
}

void ParticleEmitter::Update() {
    Advance(settings->unscaledTime ? Clock::UnscaledDeltaTime() : Clock::DeltaTime());
}

void ParticleEmitter::Stop() {
    isPlaying_ = false;
    time_ = owed_ = 0;
}

void ParticleEmitter::Advance(float seconds) {
    const ParticleSettings& s = *settings;
    // Exponential, so that two steps of half the length slow a particle as much as one whole step.
    const float slowing = std::exp(-s.drag * seconds);
    for (Particle& particle : particles_) {
        particle.velocity.y -= s.gravity * seconds;
        particle.velocity *= slowing;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
        particle.age += seconds;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    if (!isPlaying_) return;

    const float from = std::exchange(time_, time_ + seconds);
    // Only time within the duration earns particles: from 0.9 a step of 0.2 with a duration of 1
    // counts 0.1, or 3 particles at a rate of 30.
    owed_ += s.rate * std::max(std::min(time_, s.duration) - from, 0.0f);
    int due = SaturateCast<int>(owed_);
    owed_ -= static_cast<float>(due);
    for (const auto& burst : s.bursts) {
        // Includes the start of the step but not its end, so a burst on the border of two steps
        // fires once.
        if (from <= burst.time && burst.time < time_) due += burst.count;
    }
    Emit(due);
    if (time_ < s.duration) return;
    // Time past the end is not carried into the next round.
    time_ = 0;
    isPlaying_ = s.loop;
}

void ParticleEmitter::Emit(int count) {
    const ParticleSettings& s = *settings;
    Dice& dice = Static<Dice>();
    for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
        // Each gets a sector of its own, so that a small burst is never lopsided.
        const Vec3 heading = RollHeading(s, (i + dice.Roll({0, 1})) / count, dice);
        // With no colours the index 0 fails the check below, and the particle gets a default
        // Color.
        const auto paint = static_cast<std::size_t>(dice.Roll({0, static_cast<float>(s.colors.size())}));
        particles_.push_back({heading * dice.Roll({0, s.radius}), heading * dice.Roll(s.speed),
                              paint < s.colors.size() ? s.colors[paint] : Color{}, 0, dice.Roll(s.life),
                              dice.Roll(s.size), dice.Roll(s.angle), dice.Roll(s.spin)});
    }
}

Bounds ParticleEmitter::LocalBounds() const {
    Bounds bounds;
    for (const Particle& particle : particles_)
        bounds.Include(Bounds::Around(particle.position, Vec3(1.5f * particle.size)));
    return bounds;
}

void ParticleEmitter::Draw(const FlatView& view) {
    const ParticleSettings& s = *settings;
    if (!s.picture) return;
    // Only here is it known how far a canvas has carried the emitter, so here a trail is left behind.
    const Vec3 place = Vec3(view.objectToWorld[3]) + view.shift;
    const glm::mat3 axes(view.objectToWorld);
    if (s.trail && drawnAt_ && glm::determinant(axes) != 0) {
        // The world movement is taken into the object's space, which needs an inverse, hence the
        // determinant check. At scale 2, a move of 2 shifts the particles back by 1. Drawing again
        // at the same place shifts nothing.
        const Vec3 moved = glm::inverse(axes) * (place - *drawnAt_);
        for (Particle& particle : particles_) particle.position -= moved;
    }
    drawnAt_ = place;

    const Mat4 objectToClip = view.worldToClip * view.objectToWorld;
    const float scale = glm::length(axes[0]);
    const Vec4 right = view.worldToClip * Vec4(view.right * scale, 0),
               down = view.worldToClip * Vec4(view.up * -scale, 0);
    const Vec2 shape = s.picture->Size() / static_cast<float>(std::max(s.picture->Width(), s.picture->Height()));
    Painter painter = view.painter;
    painter.additive = s.additive;
    // Place reads the zoom from this matrix, so it must be set first.
    painter.toClip = {right, down, Vec4(0), objectToClip[3]};
    const AtlasRegion region = painter.Place(*s.picture, shape * s.size.max);

    for (const Particle& particle : particles_) {
        const float lived = particle.life > 0 ? particle.age / particle.life : 1;
        const float cos = std::cos(glm::radians(particle.angle)), sin = std::sin(glm::radians(particle.angle));
        Vec2 size = shape * particle.size * Sample(s.sizeOverLife, lived);
        // The width swings through zero to negative, which mirrors the quad like a turning card.
        // At flutter 1 the largest particles make 1.5 turns a second, smaller ones fewer.
        size.x *= std::cos(s.flutter * particle.age * glm::two_pi<float>() * (0.5f + particle.size / s.size.max));
        Color color = particle.color * material.color;
        color.a *= Sample(s.alphaOverLife, lived);
        painter.toClip = {right * cos + down * sin, down * cos - right * sin, Vec4(0),
                          objectToClip * Vec4(particle.position, 1)};
        painter.Quad(region, {-size.x / 2, -size.y / 2, size.x, size.y}, color);
    }
}

}  // namespace Runtime
