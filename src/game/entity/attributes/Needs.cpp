#include "game/entity/attributes/Needs.h"

#include "game/core/Settings.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/item/damage/DamageEvent.h"

namespace Torvane {
namespace {

/// How fast a need drains in each way of moving.
struct DrainRates {
    float Of(std::optional<EnumEntityState> state) const {
        if (!state) return base;
        switch (*state) {
            case EnumEntityState::None:
            case EnumEntityState::Fall: return idle;
            case EnumEntityState::Crouch: return base * crouchMultiplier;
            case EnumEntityState::Run: return base * runMultiplier;
            case EnumEntityState::Parachute: return base * parachuteMultiplier;
            case EnumEntityState::Jump: return base * jumpMultiplier;
            default: return base;
        }
    }

    float base;
    float idle;
    float runMultiplier;
    float jumpMultiplier;
    float crouchMultiplier;
    float parachuteMultiplier;
};

constexpr DrainRates kHunger{.base = 0.25f,
                             .idle = 0.25f,
                             .runMultiplier = 1.5f,
                             .jumpMultiplier = 2,
                             .crouchMultiplier = 0.7f,
                             .parachuteMultiplier = 0.2f};
constexpr DrainRates kThirst{.base = 0.5f,
                             .idle = 0.1f,
                             .runMultiplier = 2,
                             .jumpMultiplier = 2.5f,
                             .crouchMultiplier = 0.8f,
                             .parachuteMultiplier = 0.3f};

/// Only players exert themselves.
std::optional<EnumEntityState> MovementOf(NetworkedEntity& entity) {
    if (!dynamic_cast<NetworkedEntityPlayer*>(&entity)) return std::nullopt;
    return entity.GetSimulation()->GetEnumEntityState();
}

}  // namespace

void Need::UpdateAttribute() {
    Consume(DrainRate() * Settings::GetInstance().TickrateDelta);
    if (level > 0) return;
    if (auto* living = dynamic_cast<NetworkedEntityLiving*>(&entity)) living->AttackEntityFrom(Deprivation(), 1);
}

void Need::Restore(float amount) { level = std::min(level + amount, MAX); }

void Need::Consume(float amount) { level = std::max(level - amount, 0.0f); }

float Hunger::DrainRate() const { return kHunger.Of(MovementOf(entity)); }

DamageEvent Hunger::Deprivation() const { return DamageEvent::CauseHungerDamage(); }

float Thirst::DrainRate() const { return kThirst.Of(MovementOf(entity)); }

DamageEvent Thirst::Deprivation() const { return DamageEvent::CauseThirstDamage(); }

}  // namespace Torvane
