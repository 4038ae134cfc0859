#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Torvane {
namespace Engine::Files {
class Changes;
}

class GameModeBase;

/// "world.dat", little-endian: the version byte, the sky's three bytes, a 16-bit count, and for each saved entity its
/// entity id and its own record. Players have files of their own. Failures are logged, and the match goes on.
///
/// "world.map" beside it names the map that the world and the players' files belong to, as a line of text. A folder
/// without one, saved by an older server, belongs to the first map that saves in it.
namespace WorldFile {

/// Whether the saves in `directory` may be loaded into and saved over by the mode's map. Logs why not.
bool BelongsTo(const std::string& directory, const GameModeBase& mode);

/// Puts the file in `directory`, and the record of the mode's map beside it, into `changes`, which replace them along
/// with the files that they hold already: all of them or none. Returns how many entities the file holds, or none when
/// it could not be built, which is logged.
std::optional<std::size_t> Save(const std::string& directory, GameModeBase& mode, Engine::Files::Changes& changes);

/// Logs a save of Save's that is on disk, and how long it took.
void LogSaved(const std::string& directory, std::size_t entities, double milliseconds);

/// Brings the saved entities into the mode's world. A file that cannot be loaded is copied aside. Returns whether
/// the file may now be saved over, which fails only when that copy did.
bool Load(const std::string& directory, GameModeBase& mode);

}  // namespace WorldFile
}  // namespace Torvane
