#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "game/ai/LivingIndex.h"
#include "game/core/Prelude.h"

namespace Torvane::Engine {
class Collider;
class Rigidbody;
}  // namespace Torvane::Engine

namespace Torvane {

class NetworkedEntity;

/// The visual of a networked entity: all that is drawn, animated and heard of it, and the point it looks from.
///
/// The entity drives it, on the server too, whose shots, blows and sight tests start at the camera root and end on
/// the visual's hit boxes. A visual reads replicated state and never sends any.
class Renderer : public Engine::Component {
public:
    static void Describe(Engine::Fields<Renderer>& fields);

    void Start() override;

    /// Shows the entity's present state; once a frame.
    virtual void Render(NetworkedEntity& networkedEntity) = 0;
    /// Shows the start of an action. Id 0 is no action.
    virtual void RenderAction([[maybe_unused]] NetworkedEntity& networkedEntity,
                              [[maybe_unused]] std::uint16_t actionID) {}
    /// Where the entity looks and aims from. Every living entity has one.
    virtual Ref<Transform> GetCameraRoot() const { return cameraRoot; }
    /// Reacts to a blow that pushes along `direction`.
    virtual void TakeDamage([[maybe_unused]] Vector3 direction) {}
    /// From now on tells `index` of every change to where the visual stands, as the move of `slot`, and of its end; a
    /// null `index` stops that. A visual reports to one entry, so this is false while it reports to another.
    bool ReportMoves(LivingIndex* index, std::uint32_t slot);
    void OnTransformChanged() override;

protected:
    /// Collects the ragdoll's bodies and colliders and makes them mere hit boxes that follow the animation.
    void PrepareHitBoxes();
    /// Hands the hit boxes over to physics.
    void ReleaseRagdoll() const;
    /// Turns `currentRotation` the shorter way towards `target` (pitch, yaw), at `rate` per second.
    void SmoothLook(Vector2 target, float rate);
    /// Glides after a simulated position, or jumps there when it is far.
    void Follow(Vector3 position) const;

    bool isCameraRoot = false;  ///< The template must name a camera root.
    Ref<Transform> cameraRoot;
    float animPlayStopDistance = 0.005f;  ///< Moving less than this in a frame is standing still.
    std::uint8_t localStateID = 0;        ///< The state that the visual last reacted to.
    Vector2 currentRotation{};            ///< The pitch and yaw shown, in degrees.
    Vector2 targetRotation{};
    Vector3 lastPos{};
    Vector3 moveDir{};  ///< The displacement since the last frame.
    bool isDead = false;
    std::vector<Ref<Engine::Rigidbody>> rigidbodies;
    std::vector<Ref<Engine::Collider>> colliders;

private:
    PlaceReport placeReport;
};

}  // namespace Torvane
