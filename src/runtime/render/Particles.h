// Particle effects: sparks, confetti, coins.
#pragma once

#include <memory>
#include <vector>

#include "runtime/render/Renderers.h"

namespace Runtime {

// docs/models.md explains each value.
struct ParticleSettings {
    struct Range {
        float min = 0, max = 0;
    };
    struct Burst {
        float time = 0;
        int count = 0;
    };

    float duration = 1;
    bool loop = false;
    bool autoPlay = true;
    bool unscaledTime = false;
    bool trail = false;
    bool additive = false;
    float rate = 0;
    std::vector<Burst> bursts;
    Vec3 direction{0, 1, 0};
    float spread = 180;
    bool flat = false;
    float radius = 0;
    Range life{1, 1}, speed{1, 1}, size{0.3f, 0.3f}, angle, spin;
    float gravity = 0;
    float drag = 0;
    float flutter = 0;
    std::vector<Color> colors{{1, 1, 1, 1}};
    std::vector<float> sizeOverLife{1};
    std::vector<float> alphaOverLife{1, 1, 0};
    std::shared_ptr<Texture> picture;
};

// Starts again whenever it is enabled, unless `autoPlay` is off. Particles face the camera and scale with the object.
class ParticleEmitter : public FlatRenderer {
public:
    std::shared_ptr<const ParticleSettings> settings = std::make_shared<ParticleSettings>();

    float Duration() const { return settings->duration; }
    bool IsPlaying() const { return isPlaying_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }

    void Play() { isPlaying_ = true; }
    void Stop();  // Living particles finish their lives.
    void Clear() { particles_.clear(); }
    void Advance(float seconds);

    Bounds LocalBounds() const override;
    void Draw(const FlatView& view) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Particle {
        Vec3 position, velocity;
        Color color;
        float age, life, size, angle, spin;
    };

    void Emit(int count);

    std::vector<Particle> particles_;
    bool isPlaying_ = false;
    float time_ = 0;
    float owed_ = 0;  // The fraction of a particle that the rate has not yet paid for.
    std::optional<Vec3> drawnAt_;
};

}  // namespace Runtime
