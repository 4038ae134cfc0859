#pragma once

#include "engine/content/Asset.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Patterns.h"

namespace Torvane::Engine {

class PreparedModel;
struct Model;

enum class ParticleFacing {
    Camera,
    Motion,   ///< Drawn out along its velocity.
    Emitter,  ///< Flat across the emitter's forward axis, like a mark on a wall.
};
EnumNames<ParticleFacing> NamesOf(ParticleFacing);

/// Throws sprites or small models along its object's forward axis. A pair of numbers is a range to draw from.
class ParticleSystem final : public Drawable {
public:
    ParticleSystem();
    ~ParticleSystem() override;
    static void Describe(Fields<ParticleSystem>& fields);

    /// Starts over with its burst.
    void OnEnable() override;
    void Advance(float seconds) override;
    void Submit(RenderQueue& queue) override;

    /// They appear at the end of this frame, from where the emitter is then.
    void Emit(int count) { waiting += count; }
    int ParticleCount() const { return static_cast<int>(particles.size()) + waiting; }

    float rate = 0;  ///< Particles a second.

private:
    struct Particle {
        Vector3 position{}, velocity{};
        float age, lifetime, size;
        float angle, spin;  ///< Radians, and radians a second.
    };

    void Spawn(float age);
    void Move(Particle& particle, float seconds, Vector3 pull) const;
    void SubmitParticle(RenderQueue& queue, const Particle& particle, const Matrix4& space);

    int burst = 0;
    float duration = 0;            ///< Seconds for which `rate` holds; 0 for ever.
    bool destroyWhenDone = false;  ///< The whole object, when the last particle has gone.

    Vector3 volume{};           ///< The size of the box in which particles begin.
    bool aroundCamera = false;  ///< Its position counts from the main camera, as weather's does.
    bool localSpace = false;    ///< Particles move and scale with the emitter.
    float spread = 0;           ///< Degrees off the forward axis; 180 is every way.
    Vector2 lifetime{1, 1};
    Vector2 speed{};
    float gravity = 0;  ///< Negative rises.
    float drag = 0;     ///< The rate at which speed is lost, a second.

    SpriteShape shape = SpriteShape::Glow;
    Asset<Model> model;  ///< In place of a sprite.
    ParticleFacing facing = ParticleFacing::Camera;
    float stretch = 0.02f;  ///< Seconds of its path that a particle facing its motion covers.
    Vector2 size{0.1f, 0.1f};
    Curve growth{{{0, 1}}};         ///< Multiplies the size, over the life.
    Gradient color{{{0, kWhite}}};  ///< Over the life.
    float glow = 0;                 ///< 0 is lit by the scene, 0.5 shows its own colour, 1 adds light.
    float tilt = 180;               ///< Degrees either way at birth.
    float spin = 0;                 ///< Degrees a second either way.

    std::vector<Particle> particles;
    std::unique_ptr<PreparedModel> prepared;
    Bounds bounds;  ///< In the particles' space.
    int waiting = 0;
    float elapsed = 0;
    float owed = 0;  ///< The fraction of a particle that `rate` has run up.
};

}  // namespace Torvane::Engine
