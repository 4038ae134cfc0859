#pragma once

#include "game/entity/vehicles/NetworkedEntityVehicle.h"

namespace Torvane {

/// The plane that crosses the map in a straight line through a drop centre. Riders may leave inside the drop radius;
/// where it ends, the rest are thrown out and a plane of type "airdrop" releases a supply crate.
class NetworkedEntityVehicleFlight final : public NetworkedEntityVehicle {
public:
    static void Describe(Engine::Fields<NetworkedEntityVehicleFlight>& fields);

    /// Server: spawns a plane and sets it up. `centre` is x and z.
    static Ref<NetworkedEntityVehicleFlight> Launch(GameModeBase& mode, std::string type, Vector2 centre,
                                                    float dropRadius);

    void Update() override;
    void UpsertDataUniversal(const EntityDataContainer& entityDataHolder) override;
    void NextPosition(Vector3 pos, Vector3 rot) override;
    Vector3 GetPos() override { return MyTransform().Position(); }
    bool IsPlacedByItsTransform() const override { return false; }
    /// Nobody boards by hand; the modes seat the passengers.
    void Interact(NetworkedEntity&, const Engine::RaycastHit&) override {}

    /// Server: puts the plane at the start of a course through `centre` from a random direction.
    void Setup(std::string flightType, Vector2 centre, float radius);
    /// Whether riders may leave.
    bool IsExtractionStarted() const { return isExtractionStarted; }
    float GetRotationY() const { return dataContainer.entityData.rot.y; }
    /// False when no rider but players is left.
    bool EjectRandomBot();
    void SpawnAirdrop();

private:
    void Fly();
    Routine Disembark();

    float flightHeight = 250;
    float speed = 25;                  ///< Units a second.
    float startPositionOffset = 1500;  ///< From the drop centre, like the next two.
    float dropRadius = 400;
    float maxDistance = 2500;  ///< Beyond it the plane is removed.

    std::string type;
    Vector3 flightDirection{};
    Vector3 islandCenter{};
    bool isExtractionStarted = false;
    bool isAllEjected = false;
};

}  // namespace Torvane
