/*
 * Moves a door between two stored pivot angles and breaks it into loose parts. OnDoorEvent picks
 * the angles to aim for in currentDoorVec, and Render eases the pivot toward them frame by frame.
 * OnDoorHPEvent hides a lost door and, on a client, calls ApplyDamage. The flags isShown and
 * isDestroyed keep the sound from coming too early and the debris from coming twice.
 */
#include "game/presentation/objects/RendererEntityBuilding.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/entity/objects/NetworkedEntityBuilding.h"

namespace Torvane {
namespace {

constexpr float kSwingRate = 5;
constexpr float kDoorEarshot = 30;
constexpr float kSettledAngle = 0.1f;  ///< Degrees.
constexpr double kDebrisLifetime = 5;
constexpr float kDebrisSpin = 8;  ///< Radians a second, at most.

}  // namespace

void RendererEntityBuilding::Describe(Fields<RendererEntityBuilding>& fields) {
    fields.Inherit<Renderer>();
    fields("door", &RendererEntityBuilding::door);
    fields("doorPivot", &RendererEntityBuilding::doorPivot);
    fields("doorOpenedVec", &RendererEntityBuilding::doorOpenedVec);
    fields("doorClosedVec", &RendererEntityBuilding::doorClosedVec);
    fields("doorParts", &RendererEntityBuilding::doorParts);
    fields("audioClipDoor", &RendererEntityBuilding::audioClipDoor);
    fields("explosionForce", &RendererEntityBuilding::explosionForce);
    fields("explosionRadius", &RendererEntityBuilding::explosionRadius);
}

void RendererEntityBuilding::Render(NetworkedEntity&) {
    if (!doorPivot) return;
    // Set after the pivot check, so OnDoorEvent, which tests this flag, can use doorPivot without
    // a check of its own.
    isShown = true;
    Transform& pivot = doorPivot->GetTransform();
    const Quaternion target = Euler(currentDoorVec);
    // A door at rest is left alone, or its collider would be rebuilt in every frame.
    if (Angle(pivot.LocalRotation(), target) > kSettledAngle)
        pivot.SetLocalRotation(Lerp(pivot.LocalRotation(), target, Time::Delta() * kSwingRate));
}

void RendererEntityBuilding::OnDoorEvent(const NetworkedEntityBuilding& entityBuilding) {
    const Vector3 wanted = entityBuilding.IsDoorOpen() ? doorOpenedVec : doorClosedVec;
    // The exchange runs first, so the new angles are stored even where no sound is due, as on the
    // server or before the first Render. A repeated event finds the same angles and stays silent.
    if (std::exchange(currentDoorVec, wanted) != wanted && isShown && entityBuilding.IsClient())
        Engine::PlayClipAtPoint(audioClipDoor, doorPivot->GetTransform().Position(), {.maxDistance = kDoorEarshot});
}

void RendererEntityBuilding::OnDoorHPEvent(const NetworkedEntityBuilding& entityBuilding) {
    if (door) door->SetActive(entityBuilding.HasDoor());
    if (!entityBuilding.HasDoor() && entityBuilding.IsClient()) ApplyDamage();
}

void RendererEntityBuilding::ApplyDamage() {
    // Later hit point events with the door still gone end here, or the parts would get another
    // body and another push.
    if (std::exchange(isDestroyed, true)) return;
    for (const Ref<GameObject>& part : doorParts) {
        if (!part) continue;
        part->SetActive(true);
        if (!part->GetComponent<Engine::Collider>()) part->AddComponent<Engine::MeshCollider>();
        auto& body = part->AddComponent<Engine::Rigidbody>();
        body.AddExplosionForce(explosionForce, GetTransform().Position(), explosionRadius);
        body.SetAngularVelocity(Random::InsideUnitSphere() * kDebrisSpin);
        Destroy(part, kDebrisLifetime);
    }
}

}  // namespace Torvane
