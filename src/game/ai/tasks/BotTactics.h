#pragma once

namespace Torvane {
class NetworkedEntityHumanoid;
}

/// What the stack in a humanoid's selected slot lets it do. Null has no weapon of any kind.
namespace Torvane::BotTactics {

bool HasGun(NetworkedEntityHumanoid* humanoid);
/// Only a bot needs a weapon for this; a zombie has its hands.
bool HasMelee(NetworkedEntityHumanoid* humanoid);
/// A bot needs a gun, except in the arms race, whose last weapon is the knife.
bool HasUsableWeapon(NetworkedEntityHumanoid* humanoid);
bool IsInArmsRace(const NetworkedEntityHumanoid& humanoid);

}  // namespace Torvane::BotTactics
