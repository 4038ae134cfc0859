/*
 * Turns the server's world into the bytes of a save and back. The layout is a version byte, the
 * sky, a 16-bit count, and for each entity its id byte followed by whatever its own Save writes.
 * No entry carries a length, so Write and Read must agree on every field and its order. Save only
 * adds finished bytes to the caller's changes, while Load reads the disk and spawns directly into
 * the world. A small text file beside the world names the map it belongs to, and BelongsTo
 * compares it with the current one.
 */
#include "game/modes/survival/WorldFile.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "game/core/Constraints.h"
#include "game/core/app/GameManager.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/modes/base/GameModeBase.h"
#include "game/modes/match/Map.h"
#include "game/network/world/WorldServer.h"
#include "game/presentation/sky/DayNightCycleV2.h"

namespace Torvane::WorldFile {
namespace {

namespace Files = Engine::Files;

std::string PathIn(const std::string& directory) { return directory + "/world.dat"; }

std::string MapRecordIn(const std::string& directory) { return directory + "/world.map"; }

/// The scene name, which is what a server is started with; empty for a scene that is no map.
std::string MapOf(const GameModeBase& mode) { return mode.GetCurrentMap() ? mode.GetCurrentMap()->GetSceneName() : ""; }

// Throws when the scene has no cycle. Save and TryLoad catch that, so such a scene is neither
// written nor read.
DayNightCycleV2& Sky(GameModeBase& mode) {
    if (!mode.GetDayNightCycle()) Engine::Fail("the scene has no day and night cycle");
    return *mode.GetDayNightCycle();
}

/// Null for a player, and for whatever else the file does not keep.
ISaveable* AsWorldEntry(NetworkedObject& object) {
    return dynamic_cast<NetworkedEntityPlayer*>(&object) ? nullptr : dynamic_cast<ISaveable*>(&object);
}

/// Returns how many objects it wrote.
std::size_t Write(Engine::ByteWriter& writer, GameModeBase& mode) {
    // Goes first so that Read can refuse another version before it interprets anything else.
    writer.WriteU8(Constraints::SAVE_FILE_VERSION);
    Log::Debug("[SaveWorld] Written save file version: {}", Constraints::SAVE_FILE_VERSION);
    Sky(mode).Save(writer);

    auto objects = mode.ServerWorld().GetAllNetworkedObjects();
    // Filtered before the count is written, because the count must match the entries that follow
    // exactly; one too many would make Read run past the last entity.
    std::erase_if(objects, [](const auto& object) {
        const ISaveable* entry = AsWorldEntry(*object);
        return !entry || !entry->CanSave();
    });
    // Every object has a 16-bit network id of its own, so the count fits.
    writer.WriteU16(static_cast<std::uint16_t>(objects.size()));
    Log::Debug("[SaveWorld] Number of saveable entities: {}", objects.size());
    for (const auto& object : objects) {
        const std::uint8_t entityID = object->dataContainer.entityData.entityID;
        // The id precedes the entity's data because ReadEntity has to spawn the right kind before
        // that object can load the rest.
        writer.WriteU8(entityID);
        AsWorldEntry(*object)->Save(writer);
        Log::Debug("[SaveWorld] Saved entity ID: {}", entityID);
    }
    return objects.size();
}

// The reader is asked after the reads whether they failed, so call this before acting on a value
// just read: a count or an id from a file cut short means nothing.
void ExpectWhole(const Engine::ByteReader& reader) {
    if (reader.Failed()) Engine::Fail("the file is cut short or damaged");
}

void ReadEntity(Engine::ByteReader& reader, GameModeBase& mode) {
    const std::uint8_t entityID = reader.ReadU8();
    ExpectWhole(reader);
    Log::Debug("[LoadWorld] Loading entity with ID: {}", entityID);
    // Checked before the spawn, so an unknown id ends the load without leaving an object behind.
    if (!GameManager::GetInstance()->GetEntityByID(entityID)) Engine::Fail("there is no entity {}", entityID);

    // Spawned at the default position first, since Load is a method of the object itself.
    const auto object = mode.SpawnEntity(entityID, {});
    try {
        ISaveable* entry = AsWorldEntry(*object);
        if (!entry) Engine::Fail("entity {} cannot be loaded", entityID);
        entry->Load(reader);
        ExpectWhole(reader);
    } catch (...) {
        // Takes away only the entity that failed halfway. If the third of five fails, the first
        // two and the sky stay as loaded, and the last two are not read, since where they begin is
        // unknown.
        mode.ServerWorld().DestroyNetworkObject(object->networkID);
        throw;
    }
    Log::Debug("[LoadWorld] Entity with ID {} loaded successfully.", entityID);
}

/// False for a file of another version; throws for a damaged one.
bool Read(Engine::ByteReader& reader, GameModeBase& mode) {
    const std::uint8_t version = reader.ReadU8();
    ExpectWhole(reader);
    // Another version is not an error to throw: returning false leads Load to copy the file aside,
    // just as a damaged one does.
    if (version != Constraints::SAVE_FILE_VERSION) {
        Log::Warning("[LoadWorld] Save file version mismatch! Expected: {}, Found: {}", Constraints::SAVE_FILE_VERSION,
                     version);
        return false;
    }
    Log::Debug("[LoadWorld] Save file version validated: {}", version);
    Sky(mode).Load(reader);

    const int count = reader.ReadU16();
    ExpectWhole(reader);
    Log::Info("[LoadWorld] Number of entities to load: {}", count);
    for (int i = 0; i < count; ++i) ReadEntity(reader, mode);
    if (count == 0)
        Log::Warning("[LoadWorld] No entities found in save file.");
    else
        Log::Info("[LoadWorld] World loaded successfully.");
    return true;
}

// True means that the world was read or that there was none to read. Every standard exception from
// below ends here as false, so a bad file does not stop the match from starting.
bool TryLoad(const std::string& directory, GameModeBase& mode) {
    const std::string path = PathIn(directory);
    try {
        if (!Files::Exists(directory)) {
            Log::Warning("[LoadWorld] Save directory not found, creating new directory at: {}", directory);
            Files::MakeFolders(directory);
        }
        // A first start has no file yet. That counts as success, and the world stays as the scene
        // made it.
        if (!Files::Exists(path)) {
            Log::Warning("[LoadWorld] World save file not found at path: {}", path);
            return true;
        }
        Log::Info("[LoadWorld] Loading world from path: {}", path);
        const Engine::Bytes bytes = Files::ReadBytes(path);
        Engine::ByteReader reader(bytes);
        return Read(reader, mode);
    } catch (const std::exception& failure) {
        Log::Error("[LoadWorld] Error occurred during load: {}", failure.what());
        return false;
    }
}

}  // namespace

// Without a map name or a record there is nothing to compare, so the saves count as this map's. A
// record that exists but cannot be read counts as foreign, because the saves might be another
// map's.
bool BelongsTo(const std::string& directory, const GameModeBase& mode) {
    const std::string path = MapRecordIn(directory);
    const std::string map = MapOf(mode);
    if (map.empty() || !Files::Exists(path)) return true;
    std::string recorded;
    try {
        // Save ends the name with a line break, which has to go before the comparison.
        recorded = std::string(Engine::Strings::Trim(Files::ReadText(path)));
    } catch (const Engine::Error& failure) {
        Log::Error(
            "[LoadWorld] The map of the saves in {} cannot be read, so they are neither loaded nor saved over: {}",
            directory, failure.what());
        return false;
    }
    if (recorded.empty() || recorded == map) return true;
    Log::Error(
        "[LoadWorld] The saves in {} belong to the map {}, so this match on {} neither loads nor saves them. Start the "
        "server with GAME_MAP_NAME={}, or give it a data folder of its own.",
        directory, recorded, map, recorded);
    return false;
}

// Gives the number of entities, or nothing on failure. The folder is made at once, but the files
// are only queued in `changes`.
std::optional<std::size_t> Save(const std::string& directory, GameModeBase& mode, Engine::Files::Changes& changes) {
    try {
        if (!Files::Exists(directory)) {
            Files::MakeFolders(directory);
            Log::Info("[SaveWorld] Directory created at: {}", directory);
        }
        Log::Debug("[SaveWorld] Saving world to path: {}", PathIn(directory));
        Engine::ByteWriter writer;
        // All bytes are built before `changes` is touched, so an entity that throws while saving
        // adds neither file to it.
        const std::size_t count = Write(writer, mode);
        // First, so that a world file is never left without its map once it has been given one.
        if (!MapOf(mode).empty()) changes.Write(MapRecordIn(directory), MapOf(mode) + "\n");
        changes.Write(PathIn(directory), writer.Data());
        return count;
    } catch (const std::exception& failure) {
        Log::Error("[SaveWorld] Error occurred during save: {}", failure.what());
        return std::nullopt;
    }
}

// Separate from Save because at that point nothing has reached the disk. `entities` is the count
// Save returned.
void LogSaved(const std::string& directory, std::size_t entities, double milliseconds) {
    Log::Info("[SaveWorld] World saved successfully to: {} (entities: {}, {:.1f} ms)", PathIn(directory), entities,
              milliseconds);
}

// False only when a file that could not be loaded could not be copied either; the world must then
// not be saved over it.
bool Load(const std::string& directory, GameModeBase& mode) {
    // A failure with no world file, such as a folder that could not be made, leaves nothing to
    // preserve.
    if (TryLoad(directory, mode) || !Files::Exists(PathIn(directory))) return true;
    try {
        // The copy keeps the unreadable data, since the next save writes to the same path.
        Log::Warning("[LoadWorld] The file is kept as: {}", Files::CopyAside(PathIn(directory)));
        return true;
    } catch (const Engine::Error& failure) {
        Log::Error("[LoadWorld] The file could not be copied and will not be saved over: {}", failure.what());
        return false;
    }
}

}  // namespace Torvane::WorldFile
