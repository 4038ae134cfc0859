/*
 * Runs the car on the server and shows it on clients. Each server frame writes the body's pose to
 * the state record and then passes the current command to the controller; a client has no
 * controller once started and answers from that record. Death goes through the same record: the
 * server sets the wrecked state, and an update carrying it makes the receiver place the wreck. The
 * controller is found in Awake, because Start and the position methods rely on it.
 */
#include "game/entity/vehicles/NetworkedEntityVehicleCar.h"

#include "engine/physics/Collider.h"
#include "game/core/LayerManager.h"
#include "game/entity/objects/WorldObject.h"
#include "game/entity/vehicles/CarControllerV2.h"
#include "game/item/damage/Blast.h"
#include "game/network/requests/InputFrameBase.h"
#include "game/presentation/Renderer.h"

namespace Torvane {
namespace {

constexpr double kWreckLifetime = 30;  ///< Seconds.

// Replaces the excluded layers of each collider below the object instead of adding to them.
void Exclude(const GameObject& object, LayerMask layers) {
    for (const auto& collider : object.GetComponentsInChildren<Engine::Collider>()) collider->excludeLayers = layers;
}

}  // namespace

void NetworkedEntityVehicleCar::Describe(Fields<NetworkedEntityVehicleCar>& fields) {
    fields.Inherit<NetworkedEntityVehicle>();
    fields("explosionRadius", &NetworkedEntityVehicleCar::explosionRadius);
    fields("maxDamage", &NetworkedEntityVehicleCar::maxDamage);
    fields("prefabDead", &NetworkedEntityVehicleCar::prefabDead);
}

void NetworkedEntityVehicleCar::Awake() { m_Controller = GetComponentInChildren<CarControllerV2>(); }

void NetworkedEntityVehicleCar::Start() {
    using namespace LayerManager;
    NetworkedEntityVehicle::Start();
    // The template must hold a CarControllerV2 and, below it, an object named "collision"; neither
    // is checked.
    GameObject& simulation = m_Controller->GetGameObject();
    GameObject& collision = *simulation.FindDeep("collision");
    // Not the whole tree: a rider may have taken its seat already, and has layers of its own.
    GetGameObject().SetLayer(GetPlayerLayer(GetEffectiveSide()));
    simulation.SetLayerRecursively(GetPlayerLayer(GetEffectiveSide()));

    if (IsServer()) {
        m_Controller->InitCar();
        // The server's car ignores the client-side player layers, and the client's car the
        // server's, so the two sides do not collide where they share a physics scene.
        Exclude(collision, MaskOf(PlayerLocalLayer, PlayerLayerClient));
    } else {
        // The collision shape has to move to the visual before the simulation is destroyed, or it
        // would go with it. From then on it follows the pose that is drawn.
        collision.GetTransform().SetParent(GetRenderer()->GetTransform());
        Exclude(collision, MaskOf(PlayerLayerServer));
        Destroy(simulation);
    }
}

void NetworkedEntityVehicleCar::Update() {
    NetworkedEntityVehicle::Update();
    WorldObject::Render(*this);
    if (IsServer()) Simulate();
}

void NetworkedEntityVehicleCar::Simulate() {
    // The pose is recorded before Move, so it is the one from before this frame's command.
    dataContainer.entityData.SetPos(GetPos()).SetRot(MyTransform().LocalEulerAngles());
    // An empty frame replaces the last one; otherwise the controller would be left with the
    // command of a driver who is gone.
    if (!IsBeingSteered()) m_Controller->SetMovementDir({});
    m_Controller->Move({});
}

MovementAbstract* NetworkedEntityVehicleCar::GetSimulation() { return m_Controller.Get(); }

void NetworkedEntityVehicleCar::NextPosition(Vector3 pos, Vector3 rot) {
    if (m_Controller) m_Controller->NextPosition(pos, rot);
    // The visual carries the seats, and must not glide there from afar.
    GetRenderer()->GetTransform().SetPose(pos, Euler(0, rot.y, 0));
}

Vector3 NetworkedEntityVehicleCar::GetPos() {
    return m_Controller ? m_Controller->GetPos() : dataContainer.entityData.pos;
}

void NetworkedEntityVehicleCar::UpsertDataUniversal(const EntityDataContainer& entityDataHolder) {
    WorldObject::Merge(*this, entityDataHolder);
    // Called for each update, as any of them may be the one that brings the wrecked state.
    DestroyCar(GetEffectiveSide());
}

void NetworkedEntityVehicleCar::DestroyCar(Side wreckSide) {
    // The order matters: the flag is set only once the car is wrecked, so updates of a living car
    // do not use it up. The first wrecked update finds it false and goes on, later ones stop here.
    if (!IsWrecked() || std::exchange(spawned, true) || !prefabDead) return;
    const EntityUniversalData& state = dataContainer.entityData;
    GameObject& wreck = Instantiate(prefabDead, state.pos, Euler(state.rot));
    wreck.SetLayerRecursively(LayerManager::GetPostProcessingLayer(wreckSide));
    Destroy(wreck, kWreckLifetime);
}

void NetworkedEntityVehicleCar::OnDeath(const DamageEvent& damageSource) {
    // The base class comes first and throws the riders out, so they are at their exits when the
    // blast goes off. Only the car itself is named as spared.
    NetworkedEntityVehicle::OnDeath(damageSource);
    dataContainer.entityData.SetState(kWrecked);
    Explode();
}

void NetworkedEntityVehicleCar::Explode() {
    // The blast is credited to the last attacker, failing that to the car's owner, and failing
    // both to the car itself, so it has an owner in every case.
    Ref<NetworkedEntity> culprit = lastAttacker;
    if (!culprit) culprit = GetOwnerNetworkedEntity();
    if (!culprit) culprit = this;
    const Blast blast{
        .position = GetPos(), .radius = explosionRadius, .maxDamage = maxDamage, .owner = culprit, .spared = this};
    blast.Apply();
}

}  // namespace Torvane
