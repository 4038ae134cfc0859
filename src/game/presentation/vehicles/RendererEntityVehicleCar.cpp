/*
 * Glides the car's visual after the replicated pose, then takes sound and wheel movement from the
 * distance the visual itself covered. On a client the position first passes through Steady; a
 * server follows the raw one and stops after the pose. Steady and RenderMotion carry state over
 * and divide by the frame's time, so rendering is meant to happen once a frame.
 */
#include "game/presentation/vehicles/RendererEntityVehicleCar.h"

#include "engine/audio/AudioSource.h"
#include "game/entity/vehicles/NetworkedEntityVehicleCar.h"

namespace Torvane {
namespace {

/// How readily the steadied position changes pace. Less is smoother, and runs further into the wall in a crash.
constexpr float kVelocityGain = 0.5f;
constexpr float kSpeedOfFullRevs = 20;
constexpr float kLeastSteeringSpeed = 0.5f;  ///< Any slower, and the car's turning says nothing of its wheels.
constexpr float kMaxShownSteering = 30;
constexpr std::uint8_t kSmokingHealth = 80;
constexpr std::uint8_t kBurningHealth = 30;

}  // namespace

void RendererEntityVehicleCar::Describe(Fields<RendererEntityVehicleCar>& fields) {
    fields.Inherit<Renderer>();
    fields("body", &RendererEntityVehicleCar::body);
    fields("frontLeftWheel", &RendererEntityVehicleCar::frontLeftWheel);
    fields("frontRightWheel", &RendererEntityVehicleCar::frontRightWheel);
    fields("rearLeftWheel", &RendererEntityVehicleCar::rearLeftWheel);
    fields("rearRightWheel", &RendererEntityVehicleCar::rearRightWheel);
    fields("engineAudio", &RendererEntityVehicleCar::engineAudio);
    fields("maxPitch", &RendererEntityVehicleCar::maxPitch);
    fields("minPitch", &RendererEntityVehicleCar::minPitch);
    fields("maxVolume", &RendererEntityVehicleCar::maxVolume);
    fields("minVolume", &RendererEntityVehicleCar::minVolume);
    fields("wheelRadius", &RendererEntityVehicleCar::wheelRadius);
    fields("smoke", &RendererEntityVehicleCar::smoke);
    fields("fire", &RendererEntityVehicleCar::fire);
}

// The sound is required on a client: without it RenderEntityVehicle stops after the pose.
void RendererEntityVehicleCar::Awake() {
    if (!engineAudio) Log::Error("AudioSource не привязан!");
}

void RendererEntityVehicleCar::RenderEntityVehicle(NetworkedEntityVehicle& entityVehicle) {
    const EntityUniversalData& state = entityVehicle.dataContainer.entityData;
    Transform& transform = GetTransform();
    // Taken before SetPose, since travel and turn are the difference between the old pose and the
    // new.
    const Vector3 lastPosition = transform.Position();
    const Quaternion lastRotation = transform.Rotation();
    const Vector3 target = entityVehicle.IsServer() ? state.pos : Steady(state.pos);
    transform.SetPose(Lerp(lastPosition, target, GlideStep()), Lerp(lastRotation, Euler(state.rot), GlideStep()));

    // A server's copy has lost its sound, and has nothing else to show.
    if (entityVehicle.IsServer() || !engineAudio) return;
    RenderDamage(state);
    // RenderMotion divides by the frame's time. Damage comes before this, so it still updates
    // while time stands still.
    if (Time::Delta() <= 0) return;
    RenderMotion(transform.InverseTransformDirection(transform.Position() - lastPosition),
                 DeltaAngle(0, EulerAngles(Inverse(lastRotation) * transform.Rotation()).y));
}

// Predicts the point from its own velocity, then corrects both by part of the error. At 0.02 s a
// frame the glide step is 0.3, so an error of 1 unit moves the point by 0.3 and adds 0.3 * 0.5 *
// 0.3 / 0.02 = 2.25 units a second. The first call starts on the replicated position with no
// error.
Vector3 RendererEntityVehicleCar::Steady(Vector3 replicated) {
    const Vector3 expected = steadyPosition.value_or(replicated) + steadyVelocity * Time::Delta();
    const Vector3 correction = (replicated - expected) * GlideStep();
    // At a frame time of 0 this would be 0 / 0, and the NaN would stay in the velocity for good.
    if (Time::Delta() > 0) steadyVelocity += correction * (kVelocityGain * GlideStep() / Time::Delta());
    steadyPosition = expected + correction;
    return *steadyPosition;
}

void RendererEntityVehicleCar::RenderMotion(Vector3 travel, float turn) {
    // At 10 units a second this is 0.5, which with the default limits gives a pitch of 1.25 and a
    // volume of 0.65.
    const float revs = Length(travel) / Time::Delta() / kSpeedOfFullRevs;
    engineAudio->pitch = Lerp(minPitch, maxPitch, revs);
    engineAudio->volume = Lerp(minVolume, maxVolume, revs);

    // Below this speed the wheels keep their last angle, and the division by `travel.z` never
    // meets 0.
    if (std::abs(travel.z) > kLeastSteeringSpeed * Time::Delta()) {
        const float wheelbase = Distance(frontLeftWheel->Position(), rearLeftWheel->Position());
        // Degrees turned per unit travelled, times the wheelbase, approximates the steering angle:
        // 1 degree over 0.25 units with a wheelbase of 2.5 gives 10. In reverse `travel.z` is
        // negative, which flips the sign as it should.
        const float steering = Clamp(turn * wheelbase / travel.z, -kMaxShownSteering, kMaxShownSteering);
        shownSteering = Lerp(shownSteering, steering, GlideStep());
    }
    for (const auto& wheel : {frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel})
        RotateWheel(*wheel, travel.z);
    for (const auto& wheel : {frontLeftWheel, frontRightWheel}) TurnWheel(*wheel, shownSteering);
}

void RendererEntityVehicleCar::RenderDamage(const EntityUniversalData& state) const {
    if (body) body->SetActive(state.stateID != NetworkedEntityVehicleCar::kWrecked);
    // In any state but 0, smoke and fire stay as they were last set.
    if (state.stateID != 0) return;
    // Smoke shows from 80 down to 31 and fire from 30 down, so never both.
    if (smoke) smoke->SetActive(state.health <= kSmokingHealth && state.health > kBurningHealth);
    if (fire) fire->SetActive(state.health <= kBurningHealth);
}

void RendererEntityVehicleCar::RotateWheel(Transform& wheel, float distance) const {
    // Distance over radius is the angle in radians: 0.3 units on a 0.3 wheel is 1 radian, about 57
    // degrees. The radius must not be 0.
    wheel.Rotate({distance / wheelRadius * kRadToDeg, 0, 0});
}

void RendererEntityVehicleCar::TurnWheel(Transform& wheel, float steeringAngle) {
    // Rolling turns the wheel about its own right axis and leaves that axis in place, so the axis
    // shows the present steering alone. Only the difference is applied: from 10 to 15 degrees, a
    // turn of 5.
    const float pointing = SignedAngle(kRight, wheel.LocalRotation() * kRight, kUp);
    wheel.SetLocalRotation(AngleAxis(steeringAngle - pointing, kUp) * wheel.LocalRotation());
}

}  // namespace Torvane
