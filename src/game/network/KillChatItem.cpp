/*
 * Writes a kill feed entry and reads it back. The fields carry no tags, so both methods must keep
 * the same order, types and conditions.
 */
#include "game/network/KillChatItem.h"

#include "engine/base/Half.h"
#include "engine/content/Localisation.h"

namespace Torvane {

void KillChatItem::Serialize(BitStream& writer) const {
    writer.WriteInt(killerUserID);
    // The id goes ahead of the name because the reader learns from it whether a name follows.
    if (killerUserID == 0) writer.WriteString(BitStream::ToWireText(killerUserName));
    writer.WriteInt(victimUserID);
    if (victimUserID == 0) writer.WriteString(BitStream::ToWireText(victimUserName));
    writer.WriteBool(isCritical);
    writer.WriteByte(itemID);
    writer.WriteUShort(skinID);
    if (skinID != 0)
        for (int axis = 0; axis < 3; ++axis) writer.WriteUShort(Engine::FloatToHalf(groundPos[axis]));
    writer.WriteByte(killerUserTeamID);
    writer.WriteByte(victimUserTeamID);
}

void KillChatItem::Deserialize(BitStream& reader) {
    killerUserID = reader.ReadInt();
    // The name lands in KillerName, not killerUserName, and is translated on the reading side; the
    // victim's name is taken as sent.
    if (killerUserID == 0) KillerName = Engine::Translate(reader.ReadString());
    victimUserID = reader.ReadInt();
    if (victimUserID == 0) VictimName = reader.ReadString();
    isCritical = reader.ReadBool();
    itemID = reader.ReadByte();
    skinID = reader.ReadUShort();
    // Without a skin, groundPos keeps the value it had.
    if (skinID != 0)
        for (int axis = 0; axis < 3; ++axis) groundPos[axis] = Engine::HalfToFloat(reader.ReadUShort());
    killerUserTeamID = reader.ReadByte();
    victimUserTeamID = reader.ReadByte();
}

}  // namespace Torvane
