/*
 * Drains hunger and thirst and hurts the entity while a meter is empty. Need does the shared work
 * and asks the derived class for level, rate and kind of damage; the rate follows the movement
 * state of a player's simulation.
 */
#include "game/entity/attributes/Needs.h"

#include "game/core/app/Settings.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/item/damage/DamageEvent.h"

namespace Torvane {
namespace {

/// Only players exert themselves.
std::optional<EnumEntityState> MovementOf(NetworkedEntity& entity) {
    if (!dynamic_cast<NetworkedEntityPlayer*>(&entity)) return std::nullopt;
    return entity.GetSimulation()->GetEnumEntityState();
}

}  // namespace

void Need::UpdateAttribute() {
    Consume(DrainRate() * Settings::GetInstance().TickrateDelta);
    // Consume stops at 0, so the very update that empties the meter already does damage.
    if (Level() > 0) return;
    if (auto* living = dynamic_cast<NetworkedEntityLiving*>(&entity)) living->AttackEntityFrom(Deprivation(), 1);
}

void Need::Restore(float amount) { Level() = std::min(Level() + amount, MAX); }

void Need::Consume(float amount) { Level() = std::max(Level() - amount, 0.0f); }

float Hunger::DrainRate() const {
    // An entity without a movement state is treated as None and falls to the default, the plain
    // base rate.
    switch (MovementOf(entity).value_or(EnumEntityState::None)) {
        case EnumEntityState::Crouch: return hungerDecayRate * crouchHungerMultiplier;
        case EnumEntityState::Run: return hungerDecayRate * runHungerMultiplier;
        case EnumEntityState::Parachute: return hungerDecayRate * parachuteHungerMultiplier;
        case EnumEntityState::Jump: return hungerDecayRate * jumpHungerMultiplier;
        default: return hungerDecayRate;
    }
}

DamageEvent Hunger::Deprivation() const { return DamageEvent::CauseHungerDamage(); }

float Thirst::DrainRate() const {
    const std::optional<EnumEntityState> state = MovementOf(entity);
    // Kept apart from None, unlike in Hunger: a non-player drains at 0.5, an idle player at 0.1.
    if (!state) return thirstDecayRate;
    switch (*state) {
        case EnumEntityState::None:
        case EnumEntityState::Fall: return idleThirstDecayRate;
        case EnumEntityState::Crouch: return thirstDecayRate * crouchThirstMultiplier;
        // With the default values 0.5 * 2 = 1 point per second of tick length.
        case EnumEntityState::Run: return thirstDecayRate * runThirstMultiplier;
        case EnumEntityState::Parachute: return thirstDecayRate * parachuteThirstMultiplier;
        case EnumEntityState::Jump: return thirstDecayRate * jumpThirstMultiplier;
        default: return thirstDecayRate;
    }
}

DamageEvent Thirst::Deprivation() const { return DamageEvent::CauseThirstDamage(); }

}  // namespace Torvane
