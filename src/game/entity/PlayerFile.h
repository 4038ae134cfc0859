#pragma once

#include <cstdint>
#include <string_view>

namespace Torvane::Engine {
class ByteWriter;
namespace Files {
class Changes;
}
}  // namespace Torvane::Engine

namespace Torvane {

class NetworkedEntityPlayer;
class User;

/// "players/<user id>.dat" in the game mode's save directory. Little-endian, without a header: position, thirst and
/// hunger as five floats, health, the number of slots, and each slot's stack. The player must have a user. Failures
/// are logged.
namespace PlayerFile {

/// Builds the record in the empty `writer` and puts it into `changes`, which replace the file along with the others,
/// unless Load held the file back. Tells whether it did. A record that cannot be built is left out; a folder that
/// cannot be made is thrown on, so that the save is given up.
bool Save(NetworkedEntityPlayer& player, Engine::ByteWriter& writer, Engine::Files::Changes& changes);

/// The user whose file a path of Save's is, or 0.
std::int32_t UserOf(std::string_view path);

/// The same for the one file, which it replaces whole or not at all.
void Save(NetworkedEntityPlayer& player, Engine::ByteWriter& writer);

/// Restores a freshly spawned player and gives it its meters. With a missing or damaged file the player stays as it
/// is. A damaged file, or one of which something could not be restored, is copied aside before a save replaces it; one
/// that can be neither read nor copied is not saved over while the user stays.
void Load(NetworkedEntityPlayer& player);

/// Has `changes` remove the file of a user who died, so that the user starts afresh like the respawned body does,
/// unless Load held the file back. Tells whether it did.
bool Discard(const User& user, Engine::Files::Changes& changes);

}  // namespace PlayerFile
}  // namespace Torvane
