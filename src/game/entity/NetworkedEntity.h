#pragma once

#include "game/entity/ActionBase.h"
#include "game/entity/EntityState.h"
#include "game/entity/attributes/CharacterAttribute.h"
#include "game/network/world/NetworkedObject.h"
#include "game/network/world/TickTimer.h"

#include <memory>
#include <optional>
#include <vector>

namespace Torvane::Engine {
struct RaycastHit;
}

namespace Torvane {

/// Base of everything that lives in a match: adds movement states, the current timed action, riding and survival
/// meters to the replicated object, and announces itself to the game mode when it starts.
class NetworkedEntity : public NetworkedObject {
public:
    static void Describe(Engine::Fields<NetworkedEntity>& fields);

    void Start() override;
    void Update() override;

    /// The entity was put on `seat`, or with null left its vehicle.
    virtual void OnSetRiderEntity([[maybe_unused]] Transform* seat) {}
    /// Client: looks at the spectator block of a received payload.
    virtual void SetSpectateEntity([[maybe_unused]] const EntityDataContainer& dataHolder) {}
    /// Server: `user` pressed the use key while looking at `hit`.
    virtual void Interact([[maybe_unused]] NetworkedEntity& user, [[maybe_unused]] const Engine::RaycastHit& hit) {}
    virtual void SetCanMove(bool value) { canMove = value; }
    bool GetCanMove() const { return canMove; }

    /// The parameters of the replicated movement state, or null without a state record. An id beyond the table
    /// selects its last entry.
    const EntityState* GetCurrentState() const;
    const EntityState& GetEntityState(std::uint8_t entityStateID) const { return entityStates.at(entityStateID); }

    /// Starts `action`, dropping a running one without its callbacks, shows it and queues it for the clients.
    void AddAction(ActionBase action);
    const ActionBase* GetCurrentAction() const { return currentAction ? &*currentAction : nullptr; }
    void ResetCurrentAction() { currentAction.reset(); }
    /// Spends one tick of the current action, if any. Its finish callback may start the next one.
    void ConsumeAction();

    /// Leaves the current vehicle, then takes a free seat of `vehicle`. Without a free seat the entity stays on foot.
    void SetRidingEntity(Ref<NetworkedEntity> vehicle);
    /// Records the vehicle without touching any seat.
    void SetRidingEntity2(Ref<NetworkedEntity> vehicle) { ridingEntity = vehicle; }
    Ref<NetworkedEntity> GetRidingEntity() const { return ridingEntity; }
    bool IsRiding() const { return static_cast<bool>(ridingEntity); }

    void AddAttribute(std::unique_ptr<CharacterAttribute> attribute) { attributes.push_back(std::move(attribute)); }
    bool HasAttributes() const { return !attributes.empty(); }
    const std::vector<std::unique_ptr<CharacterAttribute>>& GetAttributes() const { return attributes; }

    template <class T>
    void RestoreAttribute(float amount) {
        for (const auto& attribute : attributes)
            if (dynamic_cast<T*>(attribute.get())) attribute->Restore(amount);
    }
    template <class T>
    void ConsumeAttribute(float amount) {
        for (const auto& attribute : attributes)
            if (dynamic_cast<T*>(attribute.get())) attribute->Consume(amount);
    }
    /// The amount of the first meter of kind T, or 0.
    template <class T>
    float GetAttribute() const {
        const T* attribute = GetAttribute2<T>();
        return attribute ? attribute->GetAmount() : 0;
    }
    /// The first meter of kind T, or null.
    template <class T>
    T* GetAttribute2() const {
        for (const auto& attribute : attributes)
            if (auto* match = dynamic_cast<T*>(attribute.get())) return match;
        return nullptr;
    }

protected:
    std::vector<EntityState> entityStates;  ///< Indexed by state id.
    std::optional<ActionBase> currentAction;
    Ref<NetworkedEntity> ridingEntity;
    std::vector<std::unique_ptr<CharacterAttribute>> attributes;
    TickTimer attributeFrames;  ///< The meters drain by the frame at the paced frame rate.
    bool canMove = true;        ///< False freezes the entity's input.
};

}  // namespace Torvane
