#pragma once

namespace Torvane::Engine {
class ByteWriter;
}

namespace Torvane {

class NetworkedEntityPlayer;
class User;

/// "players/<user id>.dat" in the game mode's save directory. Little-endian, without a header: position, thirst and
/// hunger as five floats, health, the number of slots, and each slot's stack. The player must have a user. Failures
/// are logged.
namespace PlayerFile {

/// Builds the record in the empty `writer`, and replaces the file with it, whole or not at all, unless Load held the
/// file back.
void Save(NetworkedEntityPlayer& player, Engine::ByteWriter& writer);

/// Restores a freshly spawned player and gives it its meters. With a missing or damaged file the player stays as it
/// is. A damaged file, or one of which something could not be restored, is copied aside before a save replaces it; one
/// that can be neither read nor copied is not saved over while the user stays.
void Load(NetworkedEntityPlayer& player);

/// Removes the file of a user who died, so that the user starts afresh like the respawned body does, unless Load held
/// the file back.
void Discard(const User& user);

}  // namespace PlayerFile
}  // namespace Torvane
