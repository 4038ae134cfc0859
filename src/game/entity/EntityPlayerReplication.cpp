/*
 * Turns numbered input frames into movement and keeps the results. On both sides frames enter
 * `framesToPlay`, and `CustomFixedUpdate` plays the front one through `HandleFrame` and records
 * the outcome in `localMovementHistory`. The server hands that outcome out once. The owner
 * collects the server's records, and `Reconcile` matches them by frame number with its own
 * history; a difference makes `ReplayFrom` rewind the simulation and run the newer frames through
 * the same `HandleFrame`. The searches are binary, so the lists must stay sorted.
 */
#include "game/entity/EntityPlayerReplication.h"

#include "game/core/Constraints.h"
#include "game/core/app/Settings.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/entity/vehicles/NetworkedEntityVehicle.h"

#include <algorithm>

namespace Torvane {
namespace {

constexpr std::size_t kMaxServerFrames = 50;
constexpr std::size_t kMaxOwnerFrames = 200;
constexpr std::size_t kMaxAuthoritativeRecords = 50;

/// The place of that frame number in a list that ascends by it.
template <class Entry>
auto PlaceOf(std::deque<Entry>& list, std::uint32_t frameNumber) {
    return std::ranges::lower_bound(list, frameNumber, {}, &Entry::frameNumber);
}

/// Ignores a second entry of one number. A full list loses its oldest.
template <class Entry>
void InsertSorted(std::deque<Entry>& list, const Entry& entry, std::size_t capacity) {
    const auto place = PlaceOf(list, entry.frameNumber);
    if (place != list.end() && place->frameNumber == entry.frameNumber) return;
    list.insert(place, entry);
    // Trimming follows the insertion, so an entry older than everything in a full list goes in at
    // the front and is dropped again at once.
    if (list.size() > capacity) list.pop_front();
}

}  // namespace

bool EntityPlayerReplication::IsAlreadyPlayed(const InputFrameBase& frame) const {
    // Until a first frame has been played the last one is null, and no number counts as overtaken.
    return !lastInputFrame.IsNull() && frame.frameNumber <= lastInputFrame.frameNumber;
}

void EntityPlayerReplication::AddFrame(const InputFrameBase& frameBase) {
    if (!frameBase.IsNull() && !IsAlreadyPlayed(frameBase)) InsertSorted(framesToPlay, frameBase, kMaxServerFrames);
}

void EntityPlayerReplication::AddFrames(std::span<const InputFrameBase> outInputFrames) {
    // Frames are compared with the mark from before the call, not the rising one, so their order
    // within the span does not matter: with 10 accepted before, 12 followed by 11 queues both.
    const std::uint32_t acceptedBefore = lastFrame;
    tempFramesCache.clear();
    for (const InputFrameBase& frame : outInputFrames) {
        if (frame.skipFrame || frame.frameNumber <= acceptedBefore) continue;
        tempFramesCache.push_back(frame.AsReceived());
        lastFrame = std::max(lastFrame, frame.frameNumber);
    }
    for (const InputFrameBase& frame : tempFramesCache) InsertSorted(framesToPlay, frame, kMaxOwnerFrames);
}

void EntityPlayerReplication::CustomFixedUpdate() {
    if (framesToPlay.empty()) return;
    // Stored before it is played; from here on `IsAlreadyPlayed` turns away this number and all
    // lower ones.
    lastInputFrame = std::move(framesToPlay.front());
    framesToPlay.pop_front();
    HandleFrame(lastInputFrame, false);

    if (networkedEntityPlayer.IsServer()) {
        // A snapshot carries only the newest result.
        localMovementHistory.clear();
    } else {
        framesToPlay.clear();
        // Predictions that fall too far behind are given up unconfirmed. The size is added on the
        // left because `lastFrame` is unsigned, and subtracting from it would wrap while it is
        // still small.
        while (!localMovementHistory.empty() &&
               localMovementHistory.front().frameNumber + Constraints::FrameHistorySize < lastFrame)
            localMovementHistory.pop_front();
    }
    localMovementHistory.push_back(RecordResult(lastInputFrame));
}

void EntityPlayerReplication::HandleFrame(InputFrameBase inputFrame, bool isReconcile) {
    NetworkedEntityPlayer& player = networkedEntityPlayer;
    if (inputFrame.IsNull() || !player.IsAlive()) return;
    // A frozen player still goes through the step, but with the input reset. The frame is a copy,
    // so the recorded history keeps the input as it was given.
    if (!player.GetCanMove()) inputFrame.Reset();

    player.CalculateState(inputFrame, isReconcile);
    const EntityState* state = player.GetCurrentState();
    if (!state) return;

    // The player's own simulation has precedence; only while it is inactive does the input go to
    // the vehicle being ridden.
    if (MovementAbstract& simulation = *player.GetSimulation(); simulation.IsActiveAndEnabled()) {
        simulation.SetMovementDir(inputFrame);
        simulation.Move(*state);
    } else if (const auto vehicle = player.GetRidingEntity().As<NetworkedEntityVehicle>()) {
        vehicle->Steer(player, inputFrame);
    }
}

// Stores the simulation's outcome beside the input that led to it, so that `ReplayFrom` can
// rebuild the frame from the record alone.
SnapshotMovementHistory EntityPlayerReplication::RecordResult(const InputFrameBase& frame) const {
    const MovementAbstract& simulation = *networkedEntityPlayer.GetSimulation();
    return {.networkID = networkedEntityPlayer.networkID,
            .frameNumber = frame.frameNumber,
            .pos = simulation.GetPos(),
            .speed = simulation.GetMoveDir(),
            .rot = frame.rot,
            .isGrounded = simulation.IsGrounded(),
            .isLastFrameWasJump = simulation.IsLastFrameWasJump(),
            .stamina = simulation.GetStamina(),
            .skipFrame = frame.skipFrame,
            .ver = frame.ver,
            .hor = frame.hor,
            .inputRot = frame.rot,
            .jump = frame.jump,
            .playerAimState = frame.playerAimState,
            .sprint = frame.sprint,
            .crouch = frame.crouch,
            .actionID = frame.actionID,
            .slotIndex = frame.slotIndex};
}

SnapshotMovementHistory EntityPlayerReplication::GetAuthoritativeMovementHistory() {
    if (localMovementHistory.empty()) return {};
    const SnapshotMovementHistory newest = localMovementHistory.back();
    localMovementHistory.clear();
    return newest;
}

void EntityPlayerReplication::AddAuthoritativeMovementHistory(const SnapshotMovementHistory& snapshot) {
    // Late and repeated records stop here: once 10 is confirmed, a 9 that arrives afterwards is
    // ignored.
    if (snapshot.IsNull() || snapshot.frameNumber <= lastConfirmedFrame) return;
    lastConfirmedFrame = snapshot.frameNumber;
    InsertSorted(authoritativeMovementHistory, snapshot, kMaxAuthoritativeRecords);
}

void EntityPlayerReplication::Reconcile() {
    // The server moves a rider, and with it the seat; there is nothing to predict.
    if (networkedEntityPlayer.IsRiding()) authoritativeMovementHistory.clear();

    while (!authoritativeMovementHistory.empty()) {
        const SnapshotMovementHistory authoritative = authoritativeMovementHistory.front();
        authoritativeMovementHistory.pop_front();

        const auto predicted = PlaceOf(localMovementHistory, authoritative.frameNumber);
        // Without a prediction of exactly this number there is nothing to compare, and the record
        // is dropped.
        if (predicted == localMovementHistory.end() || predicted->frameNumber != authoritative.frameNumber) continue;
        // Decided before the erase below, which destroys the prediction and invalidates its
        // iterator.
        const bool isWrong = predicted->GetHistoryDistance(authoritative) >= Settings::LerpError;
        // The confirmed frame goes together with everything older. With 40 to 45 in the history
        // and a record for 42, 43 to 45 remain, and they are what a correction plays again. Later
        // records in this loop are then compared with the corrected results.
        localMovementHistory.erase(localMovementHistory.begin(), predicted + 1);
        if (isWrong) ReplayFrom(authoritative);
    }
}

void EntityPlayerReplication::ReplayFrom(const SnapshotMovementHistory& authoritative) {
    ++corrections;
    MovementAbstract& simulation = *networkedEntityPlayer.GetSimulation();
    // Every value that `RecordResult` reads from the simulation is put back, since any leftover
    // would lead the replay away from the server's result again.
    simulation.NextPosition(authoritative.pos, {0, authoritative.rot.y, 0});
    simulation.SetMoveDir(authoritative.speed);
    simulation.SetStamina(authoritative.stamina);
    simulation.SetGrounded(authoritative.isGrounded);
    simulation.SetLastFrameWasJump(authoritative.isLastFrameWasJump);

    // The new results replace the old, or the server's next record would be compared with the same mistake.
    replayFramesCache.assign(localMovementHistory.begin(), localMovementHistory.end());
    // The copy has the length and order of the history, so one index serves both while the
    // originals are overwritten.
    for (std::size_t index = 0; index < replayFramesCache.size(); ++index) {
        const InputFrameBase frame = replayFramesCache[index].GetInputFrame();
        HandleFrame(frame, true);
        localMovementHistory[index] = RecordResult(frame);
    }
}

}  // namespace Torvane
