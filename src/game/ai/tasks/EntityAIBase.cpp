/*
 * Supplies the helpers that the tasks share: timing, movement through the path agent, choice of
 * target and use of weapons. Initialize must have set the entity before any helper that touches it
 * is called. The timing state belongs to each task, while target, destination and actions are
 * written to the entity or its agent, where the other tasks see them.
 */
#include "game/ai/tasks/EntityAIBase.h"

#include "engine/navigation/PathAgent.h"
#include "game/ai/BotMovement.h"
#include "game/ai/tasks/BotTactics.h"
#include "game/core/Constraints.h"
#include "game/entity/NetworkedEntityHumanoid.h"
#include "game/item/PlayerInventory.h"
#include "game/item/kinds/ItemGun.h"
#include "game/network/requests/InputFrameBase.h"
#include "game/presentation/Renderer.h"

namespace Torvane {
namespace {

constexpr int kSwingTicks = 102;

}  // namespace

void EntityAIBase::Initialize(NetworkedEntityLiving& owner) { entity = owner; }

// With nextActionTime starting at 0, a new task is ready at once.
bool EntityAIBase::IsReady() const { return Time::Now() >= nextActionTime; }

void EntityAIBase::Shedule(float extra) { nextActionTime = Time::Now() + extra; }

Engine::PathAgent& EntityAIBase::Agent() const { return *AgentOf(*entity); }

void EntityAIBase::HeadFor(Vector3 destination) const { Agent().SetDestination(destination); }

bool EntityAIBase::HasArrived() const {
    const Engine::PathAgent& agent = Agent();
    // While a path is pending, the remaining distance does not yet describe the new destination,
    // so it cannot prove arrival. The velocity test excludes an agent that is within the stopping
    // distance but still moving.
    return !agent.IsPathPending() && agent.RemainingDistance() <= agent.endReachedDistance && agent.Velocity() == kZero;
}

void EntityAIBase::Pursue(NetworkedEntityLiving& enemy) const {
    entity->targetEntityAI = enemy;
    HeadFor(VisualPosition(enemy));
}

float EntityAIBase::DistanceToVisual(NetworkedEntityLiving& other) const {
    return Distance(entity->GetPos(), VisualPosition(other));
}

bool EntityAIBase::IsAttackerMoreUrgent() const {
    const Ref<NetworkedEntityLiving> attacker = entity->GetLastAttacker();
    const Ref<NetworkedEntityLiving>& target = entity->targetEntityAI;
    if (!attacker || attacker == target) return false;
    // With no target any attacker is urgent. Otherwise it must be strictly nearer: 8 against 12
    // switches, 8 against 8 does not.
    return !target || DistanceToVisual(*attacker) < DistanceToVisual(*target);
}

NetworkedEntityHumanoid* EntityAIBase::Humanoid() const {
    return Engine::FastCast<NetworkedEntityHumanoid>(entity.Get());
}

bool EntityAIBase::IsArmed() const { return BotTactics::HasUsableWeapon(Humanoid()); }

void EntityAIBase::Swing() const { entity->AddAction(ActionBase(Constraints::ACTION_ATTACK, kSwingTicks)); }

// Needs a humanoid with a gun in the selected slot, which the attack task checks through HasGun.
void EntityAIBase::UseGun(std::uint32_t frameNumber) const {
    NetworkedEntityHumanoid& humanoid = *Humanoid();
    ItemUniversalData& gun = humanoid.Inventory().GetInventoryAt(humanoid.GetCurrentSlotIndex());
    InputFrameBase frame{.frameNumber = frameNumber};
    // The reload request also works the bolt or the pump of a gun that was found with an empty chamber.
    const bool canFire = gun.loadedBullets > 0 && gun.GetItemAs<ItemGun>()->IsCharged(gun);
    frame.actionID = canFire ? Constraints::ACTION_ATTACK : Constraints::ACTION_RELOAD;
    // `gun` refers to the inventory slot itself, so this assignment puts the stack returned by the
    // action back into the slot.
    gun = gun.OnItemAction(humanoid, frame);
}

Vector3 VisualPosition(NetworkedEntityLiving& entity) {
    const Ref<Renderer> renderer = entity.GetRenderer();
    return renderer ? renderer->GetTransform().Position() : entity.GetPos();
}

bool Cooldown::Take() {
    // The limit itself still counts as waiting: taken at 5 with an interval of 1, it refuses at 6
    // and succeeds just after.
    if (Time::Now() <= next) return false;
    next = Time::Now() + interval;
    return true;
}

}  // namespace Torvane
