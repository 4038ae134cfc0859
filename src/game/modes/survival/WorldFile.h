#pragma once

#include <string>

namespace Torvane {

class GameModeBase;

/// "world.dat", little-endian: the version byte, the sky's three bytes, a 16-bit count, and for each saved entity its
/// entity id and its own record. Players have files of their own. Failures are logged, and the match goes on.
namespace WorldFile {

/// Replaces the file in `directory`, whole or not at all.
void Save(const std::string& directory, GameModeBase& mode);

/// Brings the saved entities into the mode's world. A file that cannot be loaded is copied aside. Returns whether
/// the file may now be saved over, which fails only when that copy did.
bool Load(const std::string& directory, GameModeBase& mode);

}  // namespace WorldFile
}  // namespace Torvane
