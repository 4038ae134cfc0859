/*
 * Stores each player's position, meters, health and inventory as one binary record per user, and
 * restores them. Saving builds the bytes in the caller's writer and hands them to a set of file
 * changes; loading parses the whole record before any of it reaches the player. Write and Read
 * must keep the same field order, as nothing in the record names its fields. The user's
 * `isPlayerFileHeldBack` flag ties both ways together: Load raises it while the old file could
 * still be lost, and Save and Discard refuse to act until it drops.
 */
#include "game/entity/PlayerFile.h"

#include <charconv>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "game/core/app/GameManager.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/attributes/Needs.h"
#include "game/item/Item.h"
#include "game/item/PlayerInventory.h"
#include "game/modes/base/GameMode.h"
#include "game/online/User.h"

namespace Torvane::PlayerFile {
namespace {

// Compared with the distance from the origin, not with each axis: (80000, 0, 80000) is about
// 113137 away and is refused.
constexpr float kFarthestPosition = 100'000;

namespace Files = Engine::Files;

// Keeps the parsed values apart from the player, so that a file rejected halfway leaves the player
// unchanged.
struct Record {
    Vector3 position{};
    float thirst = 0;
    float hunger = 0;
    std::uint8_t health = 0;
    int slotCount = 0;
    std::vector<ItemUniversalData> stacks;  ///< Empty when `slotCount` is more than the inventory has.
};

/// Creates the directory when it is missing.
std::string PathOf(std::int32_t userID) {
    // UserOf takes this path apart again, so folder and suffix must stay the same in both.
    const std::string directory = GameManager::GetInstance()->GetCurrentGameMode()->GetSaveDirectory() + "/players";
    if (!Files::Exists(directory)) {
        Files::MakeFolders(directory);
        Log::Info("Directory created at: {}", directory);
    }
    return fmt::format("{}/{}.dat", directory, userID);
}

// Throws when a meter is missing, before anything is written; Save then leaves this player out.
void Write(ByteWriter& writer, NetworkedEntityPlayer& player) {
    const auto* thirst = player.GetAttribute2<Thirst>();
    const auto* hunger = player.GetAttribute2<Hunger>();
    if (!thirst || !hunger) Engine::Fail("the player has no survival meters");

    const Vector3 position = player.GetPos();
    for (const float value : {position.x, position.y, position.z, thirst->GetRawAmount(), hunger->GetRawAmount()})
        writer.WriteFloat(value);
    writer.WriteU8(player.dataContainer.entityData.health);

    PlayerInventory& inventory = player.Inventory();
    // One byte holds the count, so the format can describe at most 255 slots.
    writer.WriteU8(static_cast<std::uint8_t>(inventory.GetInventoryLength()));
    for (int slot = 0; slot < inventory.GetInventoryLength(); ++slot) inventory.GetInventoryAt(slot).Save(writer);
}

Record Read(ByteView bytes, int inventoryLength) {
    ByteReader reader(bytes);
    Record record;
    for (float* value : {&record.position.x, &record.position.y, &record.position.z, &record.thirst, &record.hunger}) {
        *value = reader.ReadFloat();
        // NaN has to be caught here, since it would pass the distance check below: a comparison
        // with NaN is false.
        if (!std::isfinite(*value)) Engine::Fail("a number is not finite");
    }
    if (Length(record.position) > kFarthestPosition) Engine::Fail("the position lies outside every map");
    record.health = reader.ReadU8();
    record.slotCount = reader.ReadU8();
    // With 50 slots in the file and 40 in the inventory no stack is read, yet position, meters and
    // health stay usable. A smaller count is accepted and fills only the first slots.
    if (record.slotCount <= inventoryLength) record.stacks.resize(static_cast<std::size_t>(record.slotCount));
    for (ItemUniversalData& stack : record.stacks) stack.Load(reader);

    // Tested before the health, so that a short file is reported as such whatever its missing
    // bytes were read as.
    if (reader.Failed()) Engine::Fail("the file is cut short");
    if (record.health == 0) Engine::Fail("the player has no health");
    return record;
}

// A new meter starts full, so the level is set after attaching it, and equally on a meter that was
// already there.
template <class Meter>
void AttachMeter(NetworkedEntityPlayer& player, float level) {
    if (!player.GetAttribute2<Meter>()) player.AddAttribute(std::make_unique<Meter>(player));
    player.GetAttribute2<Meter>()->SetRawAmount(level);
}

/// Tells whether all of the record was restored; what was left out would be lost to the next save.
bool Apply(const Record& record, NetworkedEntityPlayer& player) {
    player.NextPosition(record.position, {});
    // The owner's client starts from the replicated position, before any frame has been played.
    player.dataContainer.entityData.SetPos(record.position).SetHealth(std::min(record.health, player.maxHealth));
    AttachMeter<Hunger>(player, record.hunger);
    AttachMeter<Thirst>(player, record.thirst);

    const std::int32_t userID = player.GetUser()->user_id;
    // Comes after position, health and meters, which are therefore kept even when the inventory is
    // given up. The false result makes Load copy the file aside.
    if (record.slotCount > player.Inventory().GetInventoryLength()) {
        Log::Warning("Invalid stack count: {} for player ID: {}", record.slotCount, userID);
        return false;
    }
    PlayerInventory& inventory = player.Inventory();
    bool isWhole = true;
    // Placed only after the loop: a pocket that looks free during it may still receive its own
    // stack from a later slot of the record.
    std::vector<ItemUniversalData> misplaced;
    for (int slot = 0; const ItemUniversalData& stack : record.stacks) {
        const Item* item = stack.GetItem();
        if (!stack.IsNull() && !item) {
            Log::Warning("Unknown item {} left out for player ID: {}", stack.itemID, userID);
            isWhole = false;
        } else if (item && !PlayerInventory::MayLieIn(*item, slot)) {
            misplaced.push_back(stack);
        } else {
            // Empty stacks are put in as well, so a slot that was empty in the record replaces
            // whatever the player holds there.
            inventory.SetInventory(slot, stack);
        }
        ++slot;
    }
    // Worn in another kind's slot, an item would serve as that kind: it goes into the pockets instead.
    for (const ItemUniversalData& stack : misplaced) {
        // Searches from the first pocket for each stack, as the one before may have taken the slot
        // found last.
        int slot = 0;
        while (slot < PlayerInventory::GENERAL_INV_SIZE && !inventory.GetInventoryAt(slot).IsNull()) ++slot;
        if (slot < PlayerInventory::GENERAL_INV_SIZE) {
            inventory.SetInventory(slot, stack);
        } else {
            Log::Warning("No room for the misplaced item {} of player ID: {}", stack.itemID, userID);
            isWhole = false;
        }
    }
    Log::Info("Player data loaded successfully.");
    return isWhole;
}

// The copy is made before the message is logged; if copying throws, the exception reaches Load's
// outer handler with the file still held back.
void KeepCopy(const std::string& path) { Log::Warning("The player file is kept as: {}", Files::CopyAside(path)); }

}  // namespace

// The two steps fail differently. A record that cannot be built concerns this player alone and
// gives false, while a path or write failure is rethrown to stop the whole set of changes.
bool Save(NetworkedEntityPlayer& player, ByteWriter& writer, Files::Changes& changes) {
    if (player.GetUser()->isPlayerFileHeldBack) return false;
    const std::int32_t userID = player.GetUser()->user_id;
    try {
        Write(writer, player);
    } catch (const std::exception& failure) {
        Log::Error("Error saving player data for player ID: {}. Exception: {}", userID, failure.what());
        return false;
    }
    try {
        changes.Write(PathOf(userID), writer.Data());
    } catch (const std::exception& failure) {
        Log::Error("Error saving player data for player ID: {}. Exception: {}", userID, failure.what());
        throw;
    }
    return true;
}

// Turns ".../players/42.dat" into 42. The last "/players/" counts, so a parent directory of the
// same name does no harm.
std::int32_t UserOf(std::string_view path) {
    constexpr std::string_view kFolder = "/players/", kSuffix = ".dat";
    const std::size_t start = path.rfind(kFolder);
    if (start == path.npos || !path.ends_with(kSuffix)) return 0;
    // The folder ends in a slash and the suffix starts with a dot, so they cannot overlap and the
    // length cannot fall below zero.
    const std::string_view digits =
        path.substr(start + kFolder.size(), path.size() - start - kFolder.size() - kSuffix.size());
    std::int32_t userID = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), userID);
    // The number must fill the whole name: "42x" stops early and gives 0, as do an empty name and
    // 3000000000, which overflows 32 bits.
    return error == std::errc{} && end == digits.data() + digits.size() ? userID : 0;
}

void Save(NetworkedEntityPlayer& player, ByteWriter& writer) {
    Files::Changes changes;
    try {
        if (!Save(player, writer, changes)) return;
    } catch (const std::exception&) {
        return;  // Logged.
    }
    try {
        changes.Commit();
        Log::Debug("Player data saved successfully.");
    } catch (const std::exception& failure) {
        Log::Error("Error saving player data for player ID: {}. Exception: {}", player.GetUser()->user_id,
                   failure.what());
    }
}

void Load(NetworkedEntityPlayer& player) {
    User& user = *player.GetUser();
    const std::int32_t userID = user.user_id;
    // Clears what an earlier load left behind, so a user without a file can be saved normally.
    user.isPlayerFileHeldBack = false;
    try {
        const std::string path = PathOf(userID);
        if (!Files::Exists(path)) return Log::Warning("Player save file not found. Path: {}", path);
        // Until the file has been restored whole or copied aside, a save would lose what it holds.
        user.isPlayerFileHeldBack = true;
        // Stands outside the inner try: if reading fails there is nothing to copy, and the file
        // stays held back.
        const Bytes bytes = Files::ReadBytes(path);
        bool isWhole = false;
        try {
            isWhole = Apply(Read(bytes, player.Inventory().GetInventoryLength()), player);
        } catch (const Engine::Error&) {
            KeepCopy(path);
            // Reached only when the copy was made; had KeepCopy thrown, the flag would still be up
            // for the outer handler to report.
            user.isPlayerFileHeldBack = false;
            throw;
        }
        if (!isWhole) KeepCopy(path);
        user.isPlayerFileHeldBack = false;
    } catch (const std::exception& failure) {
        Log::Error("Error loading player data for player ID: {}. Exception: {}", userID, failure.what());
        if (user.isPlayerFileHeldBack)
            Log::Error("The file of player ID {} could be neither read nor copied, so it will not be saved over",
                       userID);
    }
}

bool Discard(const User& user, Files::Changes& changes) {
    if (user.isPlayerFileHeldBack) return false;
    const std::string path = PathOf(user.user_id);
    // Also when it is missing, as an earlier save that is not on disk yet may bring it.
    changes.Remove(path);
    // Decides only about the message; the removal is already requested.
    if (Files::Exists(path))
        Log::Info("The file of player ID: {}, who died and starts afresh, goes with this save", user.user_id);
    return true;
}

}  // namespace Torvane::PlayerFile
