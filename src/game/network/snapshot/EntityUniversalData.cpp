/*
 * Records an entity's state together with flags for what has changed, and sends only the flagged
 * fields. The setters go through Change, which raises a flag when a value differs; Serialize uses
 * those flags or a fixed mask, and Deserialize reads the flags back to learn which fields follow.
 * The kind of entity also shapes the format, because it decides whether a rotation has two or
 * three parts.
 */
#include "game/network/snapshot/EntityUniversalData.h"

#include "game/entity/Entity.h"
#include "game/network/WireFormat.h"
#include "game/network/requests/InputFrameBase.h"

namespace Torvane {
namespace {

// Inclusive upper end of the id range that starts at EntityID::kZombie.
constexpr std::uint8_t kLastAnimal = 14;
/// A second kind of car, which has no definition but keeps its place in the wire format.
constexpr std::uint8_t kSpareCar = 17;

// Stores the value and raises its flag only if it differs, so repeating a value costs no
// bandwidth. Flags pile up and are not withdrawn here: health going from 100 to 90 and back to 100
// leaves HEALTH set. The field and the value must have the same type, as both deduce Value.
template <class Value>
EntityUniversalData& Change(EntityUniversalData& record, Value& field, Value value, UpdateType flag) {
    if (field != value) {
        field = value;
        record.updateType |= flag;
    }
    return record;
}

// Rounded to two decimals for reading, so 1.234 shows as 1.23; not meant to be parsed back.
std::string Text(Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

}  // namespace

EntityUniversalData& EntityUniversalData::SetPos(Vector3 newPos) { return Change(*this, pos, newPos, UpdateType::POS); }

EntityUniversalData& EntityUniversalData::SetRot(Vector3 newRot) { return Change(*this, rot, newRot, UpdateType::ROT); }

// Changes one angle but flags the whole rotation, so the other angle travels with it.
EntityUniversalData& EntityUniversalData::SetRotHor(float y) { return Change(*this, rot.y, y, UpdateType::ROT); }

EntityUniversalData& EntityUniversalData::SetRotVer(float x) { return Change(*this, rot.x, x, UpdateType::ROT); }

EntityUniversalData& EntityUniversalData::SetFloat(float value) {
    return Change(*this, floatValue, value, UpdateType::FLOAT_VALUE);
}

EntityUniversalData& EntityUniversalData::SetHealth(std::uint8_t value) {
    return Change(*this, health, value, UpdateType::HEALTH);
}

EntityUniversalData& EntityUniversalData::SetState(std::uint8_t newStateID) {
    return Change(*this, stateID, newStateID, UpdateType::STATE);
}

EntityUniversalData& EntityUniversalData::SetAiming(std::uint8_t aimState) {
    return Change(*this, playerAimState, aimState, UpdateType::AIMING);
}

EntityUniversalData& EntityUniversalData::SetRidingEntityNetworkID(std::uint16_t vehicleNetworkID) {
    return Change(*this, ridingEntityNetworkID, vehicleNetworkID, UpdateType::RIDING_ENTITY_NETWORK_ID);
}

EntityUniversalData& EntityUniversalData::SetRidingSetNum(std::uint8_t seatID) {
    return Change(*this, ridingSeatNum, seatID, UpdateType::RIDING_SEAT_NUM);
}

// No field belongs to this flag, so it is raised without a comparison. SerializeFields writes
// nothing for it beyond the bit itself.
EntityUniversalData& EntityUniversalData::MarkActionDirty() {
    updateType |= UpdateType::ACTION;
    return *this;
}

bool EntityUniversalData::IsAiming() const { return HasFlag(playerAimState, PlayerAimState::Aiming); }

bool EntityUniversalData::IsThirdPerson() const { return HasFlag(playerAimState, PlayerAimState::ThirdPerson); }

// Covers players, bots and the ids from kZombie to 14, both ends included.
bool EntityUniversalData::IsCharacter() const {
    return entityID == EntityID::kPlayer || entityID == EntityID::kBot ||
           (entityID >= EntityID::kZombie && entityID <= kLastAnimal);
}

// Wider than its name: cars and containers count as well.
bool EntityUniversalData::IsHumanoid() const { return IsCharacter() || IsCar() || IsContainer(); }

bool EntityUniversalData::IsCar() const { return entityID == EntityID::kCar || entityID == kSpareCar; }

bool EntityUniversalData::IsContainer() const { return entityID == EntityID::kContainer; }

bool EntityUniversalData::IsLootBox() const { return entityID == EntityID::kLootBox; }

bool EntityUniversalData::IsAirDrop() const { return entityID == EntityID::kAirDrop; }

bool EntityUniversalData::IsCampfire() const { return entityID == EntityID::kCampfire; }

// Only these kinds send rot.z. The writer and the reader both ask this, so a change here alters
// the wire format on both sides.
bool EntityUniversalData::IsFillRotation() const { return IsAirDrop() || IsCampfire() || IsCar(); }

// Looks at five fields only; a record with just a state or a team still counts as null.
// Sender::Find relies on this to tell whether a player's data has been filled in.
bool EntityUniversalData::IsNull() const {
    return networkID == 0 && entityID == 0 && health == 0 && Wire::IsZero(pos) && Wire::IsZero(rot);
}

std::string EntityUniversalData::ToString() const {
    // Also prints cachedPos, renderDistance and playerID, which SerializeFields does not send.
    return fmt::format(
        "NetworkID: {}\nEntityID: {}\nPosition: {}\nRotation: {}\nStateID: {}\nHealth: {}\nTeamID: {}\n"
        "Aiming: {}\nSkinID: {}\nRidingEntityNetworkID: {}\nRidingSeatNum: {}\nFloatValue: {}\n"
        "UpdateType: {}\nCachedPos: {}\nRenderDistance: {}\nPlayerID: {}",
        networkID, entityID, Text(pos), Text(rot), stateID, health, teamID, playerAimState, skinID,
        ridingEntityNetworkID, ridingSeatNum, floatValue, static_cast<std::uint32_t>(updateType), Text(cachedPos),
        renderDistance, playerID);
}

// A full update sends what networkUpdateMask names, changed or not; otherwise only the fields
// flagged since the flags were last cleared go out. The record's own flags are left as they are.
void EntityUniversalData::Serialize(Engine::ByteWriter& writer, bool isFullUpdate) const {
    SerializeFields(writer, isFullUpdate ? networkUpdateMask : updateType);
}

// The order of these blocks is the wire format, and Deserialize must follow it step by step. The
// head takes 7 bytes: 2 for the id, 1 for the kind and 4 for the flags. A record with only HEALTH
// set is thus 8 bytes long.
void EntityUniversalData::SerializeFields(Engine::ByteWriter& writer, UpdateType flags) const {
    writer.WriteU16(networkID);
    // Has to precede the rotation, because the reader needs the kind to know whether rot.z
    // follows.
    writer.WriteU8(entityID);
    writer.WriteU32(static_cast<std::uint32_t>(flags));
    if (HasFlag(flags, UpdateType::POS)) Wire::WriteFloats(writer, pos);
    if (HasFlag(flags, UpdateType::ROT)) {
        writer.WriteFloat(rot.x);
        writer.WriteFloat(rot.y);
        if (IsFillRotation()) writer.WriteFloat(rot.z);
    }
    if (HasFlag(flags, UpdateType::HEALTH)) writer.WriteU8(health);
    if (HasFlag(flags, UpdateType::SKIN_ID)) writer.WriteU16(skinID);
    if (HasFlag(flags, UpdateType::TEAM_ID)) writer.WriteU8(teamID);
    if (HasFlag(flags, UpdateType::AIMING)) writer.WriteU8(playerAimState);
    if (HasFlag(flags, UpdateType::STATE)) writer.WriteU8(stateID);
    if (HasFlag(flags, UpdateType::RIDING_SEAT_NUM)) writer.WriteU8(ridingSeatNum);
    if (HasFlag(flags, UpdateType::RIDING_ENTITY_NETWORK_ID)) writer.WriteU16(ridingEntityNetworkID);
    // Sent as a half, so the receiver may get a slightly rounded value.
    if (HasFlag(flags, UpdateType::FLOAT_VALUE)) writer.WriteHalf(floatValue);
}

void EntityUniversalData::Deserialize(Engine::ByteReader& reader) {
    *this = {};
    // The record was reset first, so a field that was not sent holds its default and not its
    // earlier value. Whoever merges it into an older record must go by updateType.
    networkID = reader.ReadU16();
    entityID = reader.ReadU8();
    // The flags sent replace any local ones and steer every read below. A flag without a branch
    // here, such as ACTION, takes no further bytes.
    updateType = static_cast<UpdateType>(reader.ReadU32());
    if (Has(UpdateType::POS)) Wire::ReadFloats(reader, pos);
    if (Has(UpdateType::ROT)) {
        rot.x = Wire::ReadFinite(reader);
        rot.y = Wire::ReadFinite(reader);
        if (IsFillRotation()) rot.z = Wire::ReadFinite(reader);
    }
    if (Has(UpdateType::HEALTH)) health = reader.ReadU8();
    if (Has(UpdateType::SKIN_ID)) skinID = reader.ReadU16();
    if (Has(UpdateType::TEAM_ID)) teamID = reader.ReadU8();
    if (Has(UpdateType::AIMING)) playerAimState = reader.ReadU8();
    if (Has(UpdateType::STATE)) stateID = reader.ReadU8();
    if (Has(UpdateType::RIDING_SEAT_NUM)) ridingSeatNum = reader.ReadU8();
    if (Has(UpdateType::RIDING_ENTITY_NETWORK_ID)) ridingEntityNetworkID = reader.ReadU16();
    if (Has(UpdateType::FLOAT_VALUE)) floatValue = reader.ReadHalf();
}

// Reads the action alone; networkID stays as it was, so the caller has to supply it.
void ActionUniversalData::Deserialize(Engine::ByteReader& reader) { actionID = reader.ReadU16(); }

}  // namespace Torvane
