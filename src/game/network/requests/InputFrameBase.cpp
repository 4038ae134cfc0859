/*
 * Holds one tick of player input, its wire format and its way into the server. The client's values
 * pass through Serialize and Deserialize, where they are rounded and clamped, and Handle then
 * gives the frame to the sender's replication. Both directions must keep the same field order and
 * leave at the same point for a skipped frame.
 */
#include "game/network/requests/InputFrameBase.h"

#include "game/entity/EntityPlayerReplication.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/network/WireFormat.h"
#include "game/network/requests/Sender.h"

namespace Torvane {
namespace {

constexpr float kMaxPitch = 90;

}  // namespace

// Ignores playerID, so a frame that has nothing but its sender filled in still counts as null.
bool InputFrameBase::IsNull() const {
    return frameNumber == 0 && !skipFrame && ver == 0 && hor == 0 && Wire::IsZero(rot) && !jump &&
           playerAimState == 0 && !sprint && !crouch && actionID == 0 && slotIndex == 0 && timestep == 0;
}

InputFrameBase& InputFrameBase::Reset() { return SetVer(0).SetHot(0).SetJump(false).SetSprint(false).SetAction(0); }

InputFrameBase& InputFrameBase::SetVer(float value) {
    ver = value;
    return *this;
}

InputFrameBase& InputFrameBase::SetHot(float value) {
    hor = value;
    return *this;
}

InputFrameBase& InputFrameBase::SetJump(bool value) {
    jump = value;
    return *this;
}

InputFrameBase& InputFrameBase::SetSprint(bool value) {
    sprint = value;
    return *this;
}

InputFrameBase& InputFrameBase::SetAction(std::uint16_t value) {
    actionID = value;
    return *this;
}

// Runs the real write and read, so rounding to halves and the clamps match the server's exactly; a
// ver of 3 comes back as 1. The sender is copied by hand because it is not on the wire.
InputFrameBase InputFrameBase::AsReceived() const {
    Engine::ByteWriter writer;
    Serialize(writer);
    Engine::ByteReader reader(writer.Data());
    InputFrameBase received{.playerID = playerID};
    received.Deserialize(reader);
    return received;
}

void InputFrameBase::Serialize(Engine::ByteWriter& writer) const {
    writer.WriteU32(frameNumber);
    writer.WriteBool(skipFrame);
    // A skipped frame ends after its number and this flag. Deserialize returns at the same point,
    // or it would read the next data as input.
    if (skipFrame) return;
    writer.WriteHalf(ver);
    writer.WriteHalf(hor);
    Wire::WriteHalves(writer, rot);
    writer.WriteU8(playerAimState);
    writer.WriteBool(crouch);
    writer.WriteBool(jump);
    writer.WriteBool(sprint);
    writer.WriteU16(actionID);
    writer.WriteU8(slotIndex);
    writer.WriteHalf(timestep);
}

void InputFrameBase::Deserialize(Engine::ByteReader& reader) {
    frameNumber = reader.ReadU32();
    skipFrame = Wire::ReadFlag(reader);
    // The remaining fields keep what they held before the call, so read into a fresh frame to get
    // zeros.
    if (skipFrame) return;
    ver = Engine::Clamp(reader.ReadHalf(), -1, 1);
    hor = Engine::Clamp(reader.ReadHalf(), -1, 1);
    Wire::ReadHalves(reader, rot);
    // Further up or down is looking back upside down, which no camera does and no body can show.
    rot.x = Engine::Clamp(rot.x, -kMaxPitch, kMaxPitch);
    playerAimState = reader.ReadU8();
    crouch = Wire::ReadFlag(reader);
    jump = Wire::ReadFlag(reader);
    sprint = Wire::ReadFlag(reader);
    actionID = reader.ReadU16();
    slotIndex = reader.ReadU8();
    timestep = reader.ReadHalf();
}

void InputFrameBase::Handle(GameManager&, GameModeBase& gameModeBase) const {
    if (const auto sender = Sender::Find(gameModeBase, playerID)) sender->Replication().AddFrame(*this);
}

}  // namespace Torvane
