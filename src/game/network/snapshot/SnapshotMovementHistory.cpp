/*
 * Moves a movement record to and from its wire form, extracts its input frame and tells whether it
 * is empty. The wire form has no field tags, so `Serialize` and `Deserialize` must keep the same
 * order and widths.
 */
#include "game/network/snapshot/SnapshotMovementHistory.h"

#include "game/network/WireFormat.h"

namespace Torvane {

static_assert(INetworkSerializableNew<SnapshotMovementHistory>);

// `rot` in the frame comes from `inputRot`, not from the record's own `rot`, which is part of the
// resulting state.
InputFrameBase SnapshotMovementHistory::GetInputFrame() const {
    return {.frameNumber = frameNumber,
            .skipFrame = skipFrame,
            .ver = ver,
            .hor = hor,
            .rot = inputRot,
            .jump = jump,
            .playerAimState = playerAimState,
            .sprint = sprint,
            .crouch = crouch,
            .actionID = actionID,
            .slotIndex = slotIndex};
}

float SnapshotMovementHistory::GetHistoryDistance(const SnapshotMovementHistory& i2) const {
    return Engine::Distance(pos, i2.pos);
}

// `WriteTail` leaves out a history for which this is true. One nonzero field, such as `isGrounded`
// alone, is enough to have it sent.
bool SnapshotMovementHistory::IsNull() const {
    return frameNumber == 0 && GetInputFrame().IsNull() && Wire::IsZero(pos) && Wire::IsZero(speed) &&
           Wire::IsZero(angularVelocity) && Wire::IsZero(rot) && !isGrounded && !isLastFrameWasJump && stamina == 0;
}

// Fields are written whatever their value. The job reserves `kMovementHistorySize` for this block
// in ticks without one, so a change of layout affects that constant too.
void SnapshotMovementHistory::Serialize(Engine::ByteWriter& writer) const {
    writer.WriteU32(frameNumber);
    Wire::WriteFloats(writer, pos);
    Wire::WriteHalves(writer, speed);
    Wire::WriteHalves(writer, rot);
    writer.WriteBool(isGrounded);
    writer.WriteBool(isLastFrameWasJump);
    writer.WriteI32(stamina);
    writer.WriteBool(skipFrame);
    writer.WriteHalf(ver);
    writer.WriteHalf(hor);
    Wire::WriteHalves(writer, inputRot);
    writer.WriteBool(jump);
    writer.WriteU8(playerAimState);
    writer.WriteBool(sprint);
    writer.WriteBool(crouch);
    writer.WriteU16(actionID);
    writer.WriteU8(slotIndex);
}

// Resets the whole record first, so the two unsent fields end up zero instead of keeping values
// from an earlier use.
void SnapshotMovementHistory::Deserialize(Engine::ByteReader& reader) {
    *this = {};
    frameNumber = reader.ReadU32();
    Wire::ReadFloats(reader, pos);
    Wire::ReadHalves(reader, speed);
    Wire::ReadHalves(reader, rot);
    isGrounded = Wire::ReadFlag(reader);
    isLastFrameWasJump = Wire::ReadFlag(reader);
    stamina = reader.ReadI32();
    skipFrame = Wire::ReadFlag(reader);
    ver = reader.ReadHalf();
    hor = reader.ReadHalf();
    Wire::ReadHalves(reader, inputRot);
    jump = Wire::ReadFlag(reader);
    playerAimState = reader.ReadU8();
    sprint = Wire::ReadFlag(reader);
    crouch = Wire::ReadFlag(reader);
    actionID = reader.ReadU16();
    slotIndex = reader.ReadU8();
}

}  // namespace Torvane
