/*
 * Drives the view of the player: a rig that hangs on the followed humanoid and a camera beneath
 * it. SetTarget chooses whom to follow, OnSpectatingSnapshotData takes the chase distance, aiming
 * and view mode from a snapshot, and Update uses that state to place rig and camera, read the look
 * input and ease the field of view. The two view angles are shared: looking, boarding a vehicle,
 * spawning and recoil all change them, and Update then clamps the vertical one. Without a target,
 * Update can instead raise a death camera.
 */
#include "game/presentation/CameraController.h"

#include <numeric>

#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Light.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "game/core/LayerManager.h"
#include "game/core/Utils.h"
#include "game/core/app/Settings.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/vehicles/NetworkedEntityVehicleFlight.h"
#include "game/modes/base/FindGameMode.h"
#include "game/modes/base/GameModeBase.h"
#include "game/presentation/VignetteEffectController.h"
#include "game/presentation/humanoid/RendererEntityHumanoid.h"
#include "game/presentation/rig/HumanoidIK.h"
#include "game/ui/input/InputListener.h"
#include "game/ui/input/MobileInput.h"

namespace Torvane {
namespace {

// Holds pointers to the members of Settings rather than values, so a sensitivity changed by the
// player counts from the next lookup.
struct ScopeOptics {
    int scope;
    float Settings::* sensitivity;
    float Settings::* gyroSensitivity;
    float fieldOfView;
};

/// The first also serves iron sights and any scope that is not listed.
constexpr ScopeOptics kScopes[] = {
    {1, &Settings::SensitivityAiming1X, &Settings::SensitivityGyroAiming1X, 55},
    {2, &Settings::SensitivityAiming2X, &Settings::SensitivityGyroAiming2X, 48},
    {3, &Settings::SensitivityAiming3X, &Settings::SensitivityGyroAiming3X, 42},
    {4, &Settings::SensitivityAiming4X, &Settings::SensitivityGyroAiming4X, 16},
    {6, &Settings::SensitivityAiming6X, &Settings::SensitivityGyroAiming6X, 12},
    {8, &Settings::SensitivityAiming8X, &Settings::SensitivityGyroAiming8X, 4},
};

constexpr float kDegreesPerMouseUnit = 0.1f;
/// Spawn points stand further apart than this.
constexpr float kSpawnPointRadius = 1.25f;
/// The recoil offsets are degrees a step, so that a gun climbs alike at any frame rate.
constexpr float kRecoilStepsPerSecond = 60;
// The share of the remaining turn covered per second. Together with the rise of 0.2 it lifts the
// rig by 0.4 units a second.
constexpr float kDeathCamRate = 2;
constexpr float kDeathCamRise = 0.2f;
constexpr float kDistanceBehindPlane = 35;
constexpr float kDistanceBehindCar = 6;
constexpr float kChasePitch = -14;  ///< Looking down by this much lifts the camera over the vehicle.
/// The camera keeps this far from a wall, but no nearer to the rig than the least offset.
constexpr float kWallClearance = 0.2f;
constexpr float kLeastOffset = 0.1f;

/// How far the camera may go along `direction`, if a wall is within `reach`.
std::optional<float> RoomBeforeWall(Vector3 origin, Vector3 direction, float reach) {
    const auto walls = LayerMask::Of(LayerManager::GetPostProcessingLayer(Side::CLIENT));
    const auto hit = Engine::Physics::Raycast(origin, direction, reach, walls);
    if (!hit) return std::nullopt;
    // With a wall at 4 the camera may go 3.8; with one at 0.25 the clearance would leave 0.05, so
    // the least offset of 0.1 is used.
    return std::max(hit->distance - kWallClearance, kLeastOffset);
}

}  // namespace

// Only the tuning values and the vignette controller are described. The target, angles and recoil
// are running state and stay out.
void CameraController::Describe(Fields<CameraController>& fields) {
    fields("smooth", &CameraController::smooth);
    fields("maxOffsetX", &CameraController::maxOffsetX);
    fields("maxOffsetY", &CameraController::maxOffsetY);
    fields("maxOffsetZ", &CameraController::maxOffsetZ);
    fields("minVer", &CameraController::minVer);
    fields("maxVer", &CameraController::maxVer);
    fields("vignetteEffectController", &CameraController::vignetteEffectController);
}

void CameraController::Start() {
    MainCamera = GetComponentInChildren<Engine::Camera>();
    // Start goes on without a camera, and Update then does nothing except for a death camera,
    // which moves the rig alone.
    if (!MainCamera) Log::Error("failed to find camera");
    OnSettingsUpdate();
    // What is seen until there is somebody to follow.
    if (const auto viewpoint = GetGameObject().GetScene()->Find("Viewpoint"); viewpoint && !_target) {
        GetTransform().SetPosition(viewpoint->GetTransform().Position());
        GetTransform().SetRotation(viewpoint->GetTransform().Rotation());
    }
    if (const auto mode = FindGameMode(GetGameObject())) {
        mode->OnCurrentNetworkObjectUpdate.Subscribe(*this, &CameraController::OnSpectatingSnapshotData);
        mode->OnSetLocalEntityPlayer.Subscribe(*this, &CameraController::FaceAsSpawnPoint);
    }
}

void CameraController::Update() {
    // Comes before the camera check and returns early, so neither the field of view nor the angles
    // change while the death camera rises.
    if (!_target && isDeathCam) return RiseAboveBody();
    if (!MainCamera) return;
    if (_target) {
        // The distance to a wall behind a vehicle changes as it drives, so the rig is placed again
        // each frame and not just on a snapshot. On foot the last snapshot has already put it at
        // its parent.
        if (chaseDistance > 0) PlaceRig();
        PlaceCamera();
        Look();
    }
    MainCamera->fieldOfView = Lerp(MainCamera->fieldOfView, CurrentOptics().fieldOfView, Time::Delta() * smooth);
    // Runs after Look so that this frame's input cannot pass the limits. The horizontal angle is
    // left free to turn all the way round.
    _rotationVer = ClampAngle(_rotationVer, minVer, maxVer);
}

bool CameraController::SetTarget(Ref<NetworkedEntityHumanoid> target, Ref<Transform> parent, bool deathCam) {
    // Two null targets count as equal as well, so asking for a death camera when nobody is
    // followed changes nothing and returns false.
    if (target == _target) return false;
    // The recoil routine turns the view without looking at the target, so the kick of the old
    // target's gun would otherwise carry on in the new view.
    StopRecoil();
    // Not from the root, which for a rider is the vehicle with everybody in it.
    if (_target) UpdateAudioSources(_target->GetGameObject(), false);
    if (target) UpdateAudioSources(target->GetGameObject(), true);
    // Forgets the old target's seat; if the new one is riding, its next snapshot counts as having
    // just boarded.
    seatHeading.reset();

    GetTransform().SetParent(parent);
    // Without a parent a zero local pose would be the world's origin, so the pose is then not
    // reset.
    if (parent) GetTransform().SetLocalPose(kZero, kIdentity);
    isDeathCam = deathCam;
    // Picks a random heading, so that the view from above does not always turn the same way.
    if (deathCam) deathCamRotation = static_cast<float>(Random::Range(0, 360));
    _target = target;
    return true;
}

void CameraController::OnSpectatingSnapshotData(NetworkedObject& networkObject) {
    const auto* humanoid = dynamic_cast<NetworkedEntityHumanoid*>(&networkObject);
    // Without a target the rig stands in the world, where a local position would throw it to the origin.
    if (!humanoid || !_target) return;
    const Ref<NetworkedEntity> vehicle = humanoid->GetRidingEntity();
    const float behind = vehicle.As<NetworkedEntityVehicleFlight>() ? kDistanceBehindPlane : kDistanceBehindCar;
    // Zero means on foot: PlaceRig then puts the rig back at its parent, which also undoes the
    // chase distance after leaving a vehicle.
    chaseDistance = vehicle ? behind : 0;
    PlaceRig();
    FollowSeat(*humanoid);
    isAiming = networkObject.dataContainer.entityData.IsAiming();
    isThirdPerson = networkObject.dataContainer.entityData.IsThirdPerson();
}

void CameraController::FaceAsSpawnPoint(NetworkedEntityPlayer& player) {
    if (!player.IsLocalOwner) return;
    for (const auto& point : Utils::FindObjectsInCurrentSceneWithTag(GetGameObject(), "Respawn")) {
        const Transform& place = point->GetTransform();
        // A player who stands at none of the points, say 2 units from the nearest, keeps the
        // present view.
        if (Distance(place.Position(), player.GetPos()) > kSpawnPointRadius) continue;
        _rotationHor = EulerAngles(place.Rotation()).y;
        _rotationVer = 0;
        // Fills the whole sample arrays, since an average that still held old angles would swing
        // the view from the former heading.
        m_RotArrayHor.fill(_rotationHor);
        m_RotArrayVer.fill(0);
    }
}

void CameraController::OnSettingsUpdate() {
    const Ref<Engine::Scene> scene = GetGameObject().GetScene();
    // Without a scene the HDR option is left alone too, not just the shadows.
    if (!scene) return;
    const Settings& settings = Settings::GetInstance();
    // Reaches only the lights that are in the scene now; one added later keeps its own shadows
    // until the next call.
    for (const auto& light : scene->FindAll<Engine::Light>()) light->shadows = settings.EnableShadows;
    Engine::Graphics::Current().options.hdr = settings.EnableHDR;
}

void CameraController::StartRecoil(float recoilTime, float pitchKick, float yawKick, float speed,
                                   float retailMultiplier) {
    recoilCooldown = recoilTime;
    maxRecoilX = pitchKick;
    // The gun pulls left or right with even odds, by the same amount.
    maxRecoilY = Random::Value() > 0.5f ? -yawKick : yawKick;
    recoilSpeed = speed;

    // With touch controls the first kick goes to the angles that MobileInput keeps, otherwise to
    // the controller's own. This part is applied at once, and the routine adds the gradual climb.
    const Ref<MobileInput> touch = MobileInput::GetInstance();
    (touch ? touch->localRotHor : _rotationHor) += maxRecoilY * retailMultiplier;
    (touch ? touch->localRotVer : _rotationVer) += maxRecoilX * retailMultiplier;
    recoilRoutine = StartRoutine(Recoil());
}

float CameraController::GetSensitivity() const { return CurrentOptics().sensitivity; }

float CameraController::GetSensitivityGyro() const {
    // Zero switches the gyro off, whether by the setting or because nobody is followed.
    return _target && Settings::GetInstance().UseGyro ? CurrentOptics().gyroSensitivity : 0;
}

float CameraController::ClampAngle(float angle, float min, float max) {
    // Takes off one turn at most before clamping: 370 becomes 10 and -370 becomes -10, while
    // exactly 360 stays and is cut to the maximum.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return Clamp(angle, min, max);
}

bool CameraController::IsFirstPerson() const { return _target && _target->IsFirstPerson(); }

bool CameraController::LooksThroughSights() const {
    if (!_target || !isAiming) return false;
    // Against a wall the gun is held away from the eye, and the zoom would leave only its sight in view.
    const auto visual = _target->GetRenderer().As<RendererEntityHumanoid>();
    // A renderer that is not a humanoid's cannot report a blocked aim, so aiming alone is enough
    // then.
    return !visual || !visual->AimBlocked;
}

CameraController::Optics CameraController::CurrentOptics() const {
    const Settings& settings = Settings::GetInstance();
    // Sights take precedence over first person. The branch may use _target freely, because
    // LooksThroughSights is false without one.
    if (LooksThroughSights()) {
        const auto listed = std::ranges::find(kScopes, _target->GetCurrentScope(), &ScopeOptics::scope);
        // Only an exact match counts: scope 4 gives a field of view of 16, while a 5 is not
        // rounded to a neighbour and falls back to the first entry with 55.
        const ScopeOptics& scope = listed == std::end(kScopes) ? kScopes[0] : *listed;
        return {settings.*scope.sensitivity, settings.*scope.gyroSensitivity, scope.fieldOfView};
    }
    if (IsFirstPerson())
        return {settings.SensitivityFirstPerson, settings.SensitivityGyroFirstPerson, settings.FOVFirstPerson};
    return {settings.SensitivityThirdPerson, settings.SensitivityGyroThirdPerson, settings.FOVThirdPerson};
}

// Overwrites the sample at the shared index and averages the whole array. The index is not
// advanced here, so the horizontal and vertical arrays can use the same slot before it moves on.
float CameraController::Average(Samples& samples, float sample) const {
    samples[m_RotCacheIndex] = sample;
    return std::accumulate(samples.begin(), samples.end(), 0.0f) / m_MaxRotCache;
}

void CameraController::RiseAboveBody() {
    // Clamped so that a frame longer than half a second lands on the final rotation instead of
    // passing it.
    const float step = Clamp01(kDeathCamRate * Time::Delta());
    Transform& rig = GetTransform();
    rig.SetPose(rig.Position() + kUp * (kDeathCamRise * step),
                Lerp(rig.Rotation(), Euler(90, deathCamRotation, 0), step));
}

void CameraController::FollowSeat(const NetworkedEntityHumanoid& humanoid) {
    if (humanoid.IsRiding()) {
        if (!seatHeading) {
            // Takes the shortest way to a heading of zero and keeps whole turns: 350 gains 10 and
            // becomes 360, 370 loses 10 and also becomes 360. From here on the angle counts from
            // the seat and not from the world.
            _rotationHor += DeltaAngle(_rotationHor, 0);
            _rotationVer = kChasePitch;
        }
        // Kept up to date on each snapshot while riding, so that the last heading is still known
        // once the humanoid has left the seat.
        seatHeading = humanoid.GetTransform().EulerAngles().y;
    } else if (seatHeading) {
        // Turns the angle back into a world heading. Looking straight ahead from a seat at 270,
        // the angle changes by -90, which is the same direction.
        _rotationHor += DeltaAngle(0, *seatHeading);
        seatHeading.reset();
    }
}

void CameraController::PlaceRig() {
    Transform& rig = GetTransform();
    const Ref<Transform> eye = chaseDistance > 0 ? rig.Parent() : nullptr;
    // The ray starts at the parent and runs backwards, so the rig stops in front of a wall behind
    // the vehicle. A car with a wall 4 units behind gets 3.8 instead of 6.
    const auto room = eye ? RoomBeforeWall(eye->Position(), -eye->Forward(), chaseDistance) : std::nullopt;
    rig.SetLocalPosition(kBack * room.value_or(chaseDistance));
}

void CameraController::PlaceCamera() {
    Transform& camera = MainCamera->GetTransform();
    if (!isThirdPerson || isAiming) {
        // In first person and while aiming the camera sits exactly on the rig, with no easing. In
        // third person on a vehicle it is left as it is, because PlaceRig has already moved the
        // rig back.
        camera.SetLocalPose(kZero, kIdentity);
    } else if (!_target->IsRiding()) {
        camera.SetLocalPosition(ThirdPersonOffset(camera.LocalPosition()));
    }
}

Vector3 CameraController::ThirdPersonOffset(Vector3 current) const {
    const Transform& rig = GetTransform();
    const Vector3 origin = rig.Position();
    const float side = Sign(maxOffsetX);
    Vector3 offset = Lerp(current, Vector3(maxOffsetX, maxOffsetY, -maxOffsetZ), Time::Delta() * smooth);
    // The limits come after the easing, so a wall pulls the camera in at once, and it drifts out
    // again gradually from there. The sign keeps the shoulder: with maxOffsetX at -0.5 and a wall
    // 0.4 away, x becomes -0.2.
    if (const auto room = RoomBeforeWall(origin, rig.Right() * side, std::abs(maxOffsetX))) offset.x = *room * side;
    if (const auto room = RoomBeforeWall(origin, -rig.Forward(), maxOffsetZ)) offset.z = -*room;
    // Under a low ceiling the camera ducks below the rig.
    if (const auto room = RoomBeforeWall(origin, rig.Up(), std::abs(maxOffsetY))) offset.y = -*room;
    return offset;
}

void CameraController::Look() {
    if (const auto listener = InputListener::GetInstance(); listener && listener->IsLocked()) return;
    // Touch values are added as they come, with no sensitivity applied here, and the mouse is then
    // ignored.
    if (const Ref<MobileInput> touch = MobileInput::GetInstance()) {
        _rotationHor += touch->GetCameraHor();
        _rotationVer += touch->GetCameraVer();
        return;
    }
    const Engine::Input& input = Engine::Input::Current();
    // A pointer freed to click the HUD moves over it; the view stays where it was until the pointer is locked again.
    if (!input.IsPointerLocked()) return;
    // At a sensitivity of 2, an axis value of 10 turns the view by 2 degrees. The sensitivity
    // follows the current optics, so a scope changes it as soon as it is in use.
    const float degrees = GetSensitivity() * kDegreesPerMouseUnit;
    _rotationHor += input.Axis("Mouse X") * degrees;
    _rotationVer += input.Axis("Mouse Y") * degrees;
}

void CameraController::UpdateAudioSources(GameObject& targetObject, bool isNewTarget) {
    for (const auto& source : targetObject.GetComponentsInChildren<Engine::AudioSource>())
        source->spatialBlend = isNewTarget ? 0 : 1;
    if (const auto rig = targetObject.GetComponentInChildren<HumanoidIK>()) rig->UpdateViewMode(isNewTarget);
}

Routine CameraController::Recoil() {
    for (float elapsed = 0; elapsed < recoilCooldown;) {
        // Time is counted before the wait, so a cooldown shorter than a frame still gives one
        // step, and a cooldown of zero gives none.
        elapsed += Time::Delta();
        const float step = Clamp01(Time::Delta() * recoilSpeed);
        // The offset grows and is itself added to the angle, so the climb speeds up. At 60 frames
        // a second, with a step of 0.1 and a kick of 1, the first frame turns by 0.1 and the
        // second by 0.2.
        _rotationHorOffset += maxRecoilY * step;
        _rotationVerOffset += maxRecoilX * step;
        _rotationHor += _rotationHorOffset * Time::Delta() * kRecoilStepsPerSecond;
        _rotationVer += _rotationVerOffset * Time::Delta() * kRecoilStepsPerSecond;
        co_await NextFrame();
    }
    // The second half lasts as long as the first, so the whole recoil takes twice the recoil time.
    for (float elapsed = 0; elapsed < recoilCooldown;) {
        elapsed += Time::Delta();
        // Half the speed of the climb. The offsets shrink towards zero and what is left of them is
        // taken off the angles each frame: an offset of 0.2 with a step of 0.05 becomes 0.19, and
        // the view moves back by about that much at 60 frames a second.
        const float step = Time::Delta() * recoilSpeed / 2;
        _rotationHorOffset = Lerp(_rotationHorOffset, 0, step);
        _rotationVerOffset = Lerp(_rotationVerOffset, 0, step);
        _rotationHor -= _rotationHorOffset * Time::Delta() * kRecoilStepsPerSecond;
        _rotationVer -= _rotationVerOffset * Time::Delta() * kRecoilStepsPerSecond;
        co_await NextFrame();
    }
}

}  // namespace Torvane
