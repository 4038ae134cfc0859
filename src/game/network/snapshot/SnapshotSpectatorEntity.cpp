/*
 * Fills the followed player's meters from its list of attributes and carries some of them to the
 * client. `SetAttributes` sorts the amounts by the attribute's type. `Serialize` and `Deserialize`
 * are a pair: nothing on the wire names a field, so both must handle the same ones in the same
 * order.
 */
#include "game/network/snapshot/SnapshotSpectatorEntity.h"

#include "game/entity/attributes/Conditions.h"
#include "game/entity/attributes/Needs.h"
#include "game/network/WireFormat.h"

#include <fmt/core.h>

namespace Torvane {
namespace {

template <class Kind>
void TakeAmount(const CharacterAttribute& attribute, float& meter) {
    // The cast gives null for another kind, and the meter then keeps its value.
    if (dynamic_cast<const Kind*>(&attribute)) meter = attribute.GetAmount();
}

}  // namespace

static_assert(INetworkSerializableNew<SnapshotSpectatorEntity>);

SnapshotSpectatorEntity& SnapshotSpectatorEntity::SetAttributes(
    std::span<const std::unique_ptr<CharacterAttribute>> attributes) {
    // A kind that is absent leaves its meter alone, and of two of one kind the later counts. Each
    // pointer must be set, as it is dereferenced unchecked.
    for (const auto& attribute : attributes) {
        TakeAmount<Bleeding>(*attribute, bloodLevel);
        TakeAmount<Thirst>(*attribute, thirstLevel);
        TakeAmount<Hunger>(*attribute, hungerLevel);
        TakeAmount<Radiation>(*attribute, radiationLevel);
        TakeAmount<Temperature>(*attribute, bodyTemperature);
    }
    return *this;
}

std::string SnapshotSpectatorEntity::ToString() const {
    return fmt::format(
        "NetworkID: {}\nisLocalOwner: {}\nbloodLevel: {}\nthirstLevel: {}\nhungerLevel: {}\n"
        "radiationLevel: {}\nbodyTemperature: {}\nmoney: {}",
        networkID, isLocalOwner ? "True" : "False", bloodLevel, thirstLevel, hungerLevel, radiationLevel,
        bodyTemperature, money);
}

void SnapshotSpectatorEntity::Serialize(Engine::ByteWriter& writer) const {
    writer.WriteU16(networkID);
    writer.WriteBool(isLocalOwner);
    writer.WriteHalf(thirstLevel);
    writer.WriteHalf(hungerLevel);
    writer.WriteI32(money);
}

void SnapshotSpectatorEntity::Deserialize(Engine::ByteReader& reader) {
    *this = {};
    // The reset above leaves the fields that are not sent at their defaults, whatever the struct
    // held before.
    networkID = reader.ReadU16();
    isLocalOwner = Wire::ReadFlag(reader);
    thirstLevel = reader.ReadHalf();
    hungerLevel = reader.ReadHalf();
    money = reader.ReadI32();
}

}  // namespace Torvane
