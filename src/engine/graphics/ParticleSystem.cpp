/*
 * Simulates particles and submits each as a sprite or a small model. Advance moves the living,
 * removes the dead, spawns new ones and then rebuilds the bounds, by which Submit skips a system
 * out of view. Particles and bounds are kept in world space, or in the emitter's with localSpace;
 * Submit picks the matrix that takes either into the world.
 */
#include "engine/graphics/ParticleSystem.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/PreparedMesh.h"

namespace Torvane::Engine {
namespace {

constexpr std::size_t kMostParticles = 2000;
/// A sprite fades as it grows between these shares of the screen's height: it would blind, and cost much to fill.
constexpr float kLargeOnScreen = 0.9f;
constexpr float kTooLargeOnScreen = 2;

}  // namespace

EnumNames<ParticleFacing> NamesOf(ParticleFacing) {
    using enum ParticleFacing;
    return {{"Camera", Camera}, {"Motion", Motion}, {"Emitter", Emitter}};
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
    fields("rate", &ParticleSystem::rate);
    fields("burst", &ParticleSystem::burst);
    fields("duration", &ParticleSystem::duration);
    fields("destroyWhenDone", &ParticleSystem::destroyWhenDone);
    fields("volume", &ParticleSystem::volume);
    fields("aroundCamera", &ParticleSystem::aroundCamera);
    fields("localSpace", &ParticleSystem::localSpace);
    fields("spread", &ParticleSystem::spread);
    fields("lifetime", &ParticleSystem::lifetime);
    fields("speed", &ParticleSystem::speed);
    fields("gravity", &ParticleSystem::gravity);
    fields("drag", &ParticleSystem::drag);
    fields("shape", &ParticleSystem::shape);
    fields("model", &ParticleSystem::model);
    fields("facing", &ParticleSystem::facing);
    fields("stretch", &ParticleSystem::stretch);
    fields("size", &ParticleSystem::size);
    fields("growth", &ParticleSystem::growth);
    fields("color", &ParticleSystem::color);
    fields("glow", &ParticleSystem::glow);
    fields("tilt", &ParticleSystem::tilt);
    fields("spin", &ParticleSystem::spin);
}

void ParticleSystem::OnEnable() {
    Drawable::OnEnable();
    particles.clear();
    // Replaces any count that Emit left waiting.
    waiting = burst;
    elapsed = owed = 0;
}

void ParticleSystem::Advance(float seconds) {
    // Particles in local space need the world's down turned into the emitter's axes, or a tilted
    // emitter would tilt their fall.
    const Vector3 pull = (localSpace ? GetTransform().InverseTransformDirection(kDown) : kDown) * gravity;
    for (Particle& particle : particles) Move(particle, seconds, pull);
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    // Judged by the time before this step, so the frame in which the duration runs out still emits
    // in full.
    const bool emitting = rate > 0 && (duration <= 0 || elapsed < duration);
    elapsed += seconds;
    // The fraction carries over: at a rate of 50, full quality and frames of 0.03 seconds, 1.5 are
    // owed, one spawns, and the next frame owes 2.
    if (emitting) owed += rate * seconds * Graphics::Current().GetQuality().particles;
    for (; waiting > 0; --waiting) Spawn(0);
    // Spread over the frame, so that a slow one does not send them in clumps.
    for (; owed >= 1; --owed) Spawn(seconds * Graphics::Current().CosmeticRandom().Value());

    bounds = {};
    for (const Particle& particle : particles) {
        const float reach = particle.size * growth.Evaluate(particle.age / particle.lifetime);
        bounds.Add(particle.position - reach);
        bounds.Add(particle.position + reach);
    }
    // Checked after spawning, so a burst does not end the object on its first frame. With a rate
    // and no duration, emitting stays true and the object stays.
    if (destroyWhenDone && !emitting && particles.empty()) Destroy(GetGameObject());
}

void ParticleSystem::Spawn(float age) {
    // At the limit a particle is dropped, not put off: the loops in Advance count it as spawned.
    if (particles.size() >= kMostParticles) return;
    RandomSource& random = Graphics::Current().CosmeticRandom();
    const auto within = [&](Vector2 range) { return random.Range(range.x, range.y); };
    const auto eitherWay = [&](float most) { return random.Range(-most, most); };

    // Drawing the cosine evenly spreads directions evenly over the cone instead of crowding its
    // axis. A spread of 60 draws from 0.5 to 1, and 180 from -1 to 1.
    const float ahead = random.Range(std::cos(spread * kDegToRad), 1.0f);
    const float aside = std::sqrt(std::max(1 - ahead * ahead, 0.0f)), around = eitherWay(kPi);
    // The volume is a full size, so an x of 4 gives positions from -2 to 2. The floor under the
    // lifetime keeps later divisions by it away from zero.
    Particle particle{.position = Vector3{eitherWay(volume.x), eitherWay(volume.y), eitherWay(volume.z)} / 2.0f,
                      .velocity = Vector3(aside * std::cos(around), aside * std::sin(around), ahead) * within(speed),
                      .age = 0,
                      .lifetime = std::max(within(lifetime), 1e-3f),
                      .size = within(size),
                      .angle = eitherWay(tilt) * kDegToRad,
                      .spin = eitherWay(spin) * kDegToRad};
    if (!localSpace) {
        const Transform& emitter = GetTransform();
        // With no main camera the emitter's own position serves.
        const Ref<Camera> camera = aroundCamera ? Camera::Main() : nullptr;
        const Vector3 origin =
            camera ? camera->GetTransform().Position() + emitter.LocalPosition() : emitter.Position();
        particle.position = origin + emitter.TransformDirection(particle.position);
        particle.velocity = emitter.TransformDirection(particle.velocity);
    }
    // Carries a particle born earlier in the frame along its path by its age; gravity joins at the
    // next step.
    Move(particle, age, kZero);
    particles.push_back(particle);
}

void ParticleSystem::Move(Particle& particle, float seconds, Vector3 pull) const {
    particle.age += seconds;
    // Dividing slows a particle without ever turning it back, however long the frame: a drag of 5
    // over half a second leaves 1/3.5 of the speed, where subtracting would reverse it.
    particle.velocity = (particle.velocity + pull * seconds) / (1 + drag * seconds);
    particle.position += particle.velocity * seconds;
    particle.angle += particle.spin * seconds;
}

void ParticleSystem::Submit(RenderQueue& queue) {
    if (particles.empty() || queue.GetPass() == RenderQueue::Pass::Shadow) return;
    const Matrix4 space = localSpace ? GetTransform().LocalToWorld() : Matrix4(1);
    if (!queue.Shows(bounds.Transformed(space))) return;
    if (model && !prepared) prepared = std::make_unique<PreparedModel>(model);
    for (const Particle& particle : particles) SubmitParticle(queue, particle, space);
}

void ParticleSystem::SubmitParticle(RenderQueue& queue, const Particle& particle, const Matrix4& space) {
    const View& view = queue.GetView();
    const float life = particle.age / particle.lifetime;
    const Vector3 center = space * Vector4(particle.position, 1);
    // The first column's length is the emitter's scale along x, and 1 for particles in world
    // space.
    const float width = particle.size * growth.Evaluate(life) * Length(Vector3(space[0]));
    Color shade = color.Evaluate(life);
    if (prepared) {
        const Quaternion tumble = AngleAxis(particle.angle * kRadToDeg, Normalized(Vector3(1, 2, 0.5f)));
        const Matrix4 placement = Compose(center, tumble, Vector3(width));
        return prepared->Submit(queue, placement, prepared->bounds.Transformed(placement), shade);
    }

    const float length = facing == ParticleFacing::Motion ? width + Length(particle.velocity) * stretch * 2 : width;
    const float onScreen = length * view.PixelsPerUnit({center, center}) / view.size.y;
    // The ends are given in reverse, so alpha is whole at 0.9 of the screen's height, half at 1.45
    // and gone at 2.
    shade.a *= InverseLerp(kTooLargeOnScreen, kLargeOnScreen, onScreen);
    if (shade.a <= 0) return;
    if (facing == ParticleFacing::Motion) {
        const Vector3 velocity = space * Vector4(particle.velocity, 0);
        // Square to both the path and the line of sight, so the streak shows its broad side to the
        // eye.
        const Vector3 across = Normalized(Cross(velocity, center - view.position));
        // A width of 0.1 at speed 10 and stretch 0.02 makes a streak 0.3 long; the queue is handed
        // half of it.
        const Vector3 along = Normalized(velocity) * width + velocity * stretch;
        return queue.AddSprite(shape, center, across * (width / 2), along / 2.0f, shade, glow);
    }
    const bool flat = facing == ParticleFacing::Emitter;
    const Vector3 right = flat ? GetTransform().Right() : view.right, up = flat ? GetTransform().Up() : view.up;
    // Turns both half axes together, so the sprite stays square: at a quarter turn, right becomes
    // up and up becomes left.
    const float cosine = std::cos(particle.angle) * width / 2, sine = std::sin(particle.angle) * width / 2;
    queue.AddSprite(shape, center, right * cosine + up * sine, up * cosine - right * sine, shade, glow);
}

}  // namespace Torvane::Engine
