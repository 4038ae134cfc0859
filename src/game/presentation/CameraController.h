#pragma once

#include <array>
#include <optional>

#include "game/core/Prelude.h"

namespace Torvane {
namespace Engine {
class Camera;
}

class GameModeBase;
class NetworkedEntityHumanoid;
class NetworkedEntityPlayer;
class NetworkedObject;
class VignetteEffectController;

/// The camera rig of a match. It hangs under the camera root of the humanoid that the client follows, places its child
/// camera for first or third person, and gathers the look angles. It never turns by them itself: they travel through
/// the input frames to the humanoid, whose visual turns the camera root.
class CameraController final : public Engine::Component {
public:
    static void Describe(Fields<CameraController>& fields);
    /// The newest one; empty outside a match.
    static Ref<CameraController> GetInstance() { return Engine::Singleton<CameraController>(); }

    void Awake() override { Engine::Singleton<CameraController>() = this; }
    void Start() override;
    void Update() override;

    /// Follows `target` from under `parent`; with neither and `deathCam`, floats up from where it is. False, changing
    /// nothing, when `target` is the one already followed.
    bool SetTarget(Ref<NetworkedEntityHumanoid> target, Ref<Transform> parent, bool deathCam);
    void OnSpectatingSnapshotData(NetworkedObject& networkObject);
    /// Applies the shadow and HDR preferences.
    void OnSettingsUpdate();

    /// Kicks the view up by `pitchKick` and to either side by `yawKick`, times `retailMultiplier`; then lets it climb
    /// for `recoilTime` seconds and sink for as long.
    void StartRecoil(float recoilTime, float pitchKick, float yawKick, float speed, float retailMultiplier);
    void StopRecoil() { recoilRoutine.Stop(); }

    float GetSensitivity() const;
    float GetSensitivityGyro() const;
    /// These store this frame's sample and give the mean of the last three frames'.
    float GetAverageRotateVer(float rotateVer) { return Average(m_RotArrayVer, rotateVer); }
    float GetAverageRotateHor(float rotateHor) { return Average(m_RotArrayHor, rotateHor); }
    float GetRotVer() { return GetAverageRotateVer(-_rotationVer); }
    float GetRotHor() { return GetAverageRotateHor(_rotationHor); }
    void IncreaseRotCacheIndex() { m_RotCacheIndex = (m_RotCacheIndex + 1) % m_MaxRotCache; }
    static float ClampAngle(float angle, float min, float max);

    bool IsAiming() const { return isAiming; }
    bool IsFirstPerson() const;
    Ref<NetworkedEntityHumanoid> GetTarget() const { return _target; }
    Ref<VignetteEffectController> GetVignetteEffectController() const { return vignetteEffectController; }

    Ref<Engine::Camera> MainCamera;
    Ref<NetworkedEntityHumanoid> _target;
    Ref<VignetteEffectController> vignetteEffectController;
    float _rotationHor = 0;  ///< Yaw in degrees; never wrapped.
    float _rotationVer = 0;  ///< Pitch in degrees; positive looks up.

private:
    static constexpr int m_MaxRotCache = 3;
    using Samples = std::array<float, m_MaxRotCache>;

    /// What depends on how the target looks at the world.
    struct Optics {
        float sensitivity, gyroSensitivity, fieldOfView;
    };

    Optics CurrentOptics() const;
    /// Aims, and has its gun up at the eye.
    bool LooksThroughSights() const;
    float Average(Samples& samples, float sample) const;
    /// A player who appears on a spawn point starts out looking the way it points.
    void FaceAsSpawnPoint(NetworkedEntityPlayer& player);
    void RiseAboveBody();
    /// A rider's look angles count from its seat. Looks ahead on boarding, and keeps the view's heading on leaving.
    void FollowSeat(const NetworkedEntityHumanoid& humanoid);
    /// Pulls the rig back behind a vehicle, as far as walls and the ground allow.
    void PlaceRig();
    void PlaceCamera();
    Vector3 ThirdPersonOffset(Vector3 current) const;
    void Look();
    void UpdateAudioSources(GameObject& targetObject, bool isNewTarget);
    Routine Recoil();

    float smooth = 15;  ///< The rate, a second, at which the offset and the field of view settle.
    float maxOffsetX = 0.23f;
    float maxOffsetY = 0.13f;
    float maxOffsetZ = 1.5f;
    float minVer = -75;
    float maxVer = 75;

    float deathCamRotation = 0;
    bool isDeathCam = false;
    bool isAiming = false;
    bool isThirdPerson = false;
    float chaseDistance = 0;           ///< 0 on foot.
    std::optional<float> seatHeading;  ///< The yaw of the seat that the target was last seen on.

    // Shots in quick succession run their routines side by side on these.
    float recoilCooldown = 0;
    float maxRecoilX = 0;
    float maxRecoilY = 0;
    float recoilSpeed = 0;
    float _rotationHorOffset = 0;
    float _rotationVerOffset = 0;
    RoutineHandle recoilRoutine;

    Samples m_RotArrayHor{};
    Samples m_RotArrayVer{};
    int m_RotCacheIndex = 0;
};

}  // namespace Torvane
