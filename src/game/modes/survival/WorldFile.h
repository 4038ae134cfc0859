#pragma once

#include <string>

namespace Torvane {
namespace Engine::Files {
class Batch;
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

/// Replaces the file in `directory` and records the mode's map beside it, with the files that `batch` holds already:
/// all of them or none. Tells whether they were replaced.
bool Save(const std::string& directory, GameModeBase& mode, Engine::Files::Batch& batch);

/// Brings the saved entities into the mode's world. A file that cannot be loaded is copied aside. Returns whether
/// the file may now be saved over, which fails only when that copy did.
bool Load(const std::string& directory, GameModeBase& mode);

}  // namespace WorldFile
}  // namespace Torvane
