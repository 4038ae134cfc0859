#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

class NetworkedEntity;
class NetworkedEntityLiving;
struct EntityDataContainer;

/// What the things that lie or stand in the world share, whether they have health or not.
namespace WorldObject {

/// Takes the first payload whole, and of any later one the fields that it flags. True for the first. The transform
/// is left to the caller.
bool Merge(NetworkedEntity& entity, const EntityDataContainer& payload);
/// The same, noting when a health has arrived.
bool Merge(NetworkedEntityLiving& entity, const EntityDataContainer& payload);

/// Moves and turns the object as far as the payload flags its position and rotation.
void ApplyPose(NetworkedEntity& entity, const EntityDataContainer& payload);
/// Turns the object by an angle that follows from its position, so all sides agree on it without sending it.
void TurnByPosition(NetworkedEntity& entity);

void Render(NetworkedEntity& entity);
/// Server: takes the entity out of the world now.
void Remove(const NetworkedEntity& entity);

/// Saved numbers are half floats. One that overflowed when it was written marks the reader as failed.
float ReadNumber(ByteReader& reader);
Vector3 ReadPosition(ByteReader& reader);
void WritePosition(ByteWriter& writer, Vector3 position);

/// Client: marks the bomb for the local player, once that player turns out to be an attacker.
Routine ShowBombMarker(Ref<NetworkedEntity> bomb);

}  // namespace WorldObject

}  // namespace Torvane
