#pragma once

#include "game/network/requests/InputFrameBase.h"
#include "game/network/snapshot/SnapshotMovementHistory.h"

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace Torvane {

class NetworkedEntityPlayer;

/// Plays a player's numbered input frames, one per player tick.
///
/// The server queues what the client sent and reports the state after each frame. The owning client plays each frame
/// as soon as it is sampled and keeps the results; where the server's result differs, it takes the server's state and
/// plays the newer frames again. All lists ascend by frame number.
class EntityPlayerReplication {
public:
    /// `player` owns this object.
    explicit EntityPlayerReplication(NetworkedEntityPlayer& player) : networkedEntityPlayer(player) {}

    /// Server: queues a received frame unless it is empty, a duplicate or already overtaken.
    void AddFrame(const InputFrameBase& frameBase);
    /// Owner: queues freshly sampled frames, rounded as the wire rounds them so that both sides play the same input.
    void AddFrames(std::span<const InputFrameBase> outInputFrames);
    /// Plays the oldest queued frame, if any, and records the result.
    void CustomFixedUpdate();
    void HandleFrame(InputFrameBase inputFrame, bool isReconcile);

    /// Server: the newest result since the last call, or an empty record.
    SnapshotMovementHistory GetAuthoritativeMovementHistory();
    /// Owner: takes the server's result of one frame.
    void AddAuthoritativeMovementHistory(const SnapshotMovementHistory& snapshot);
    /// Owner: checks the predictions against the server's results and corrects where they differ.
    void Reconcile();

    /// The frame played last.
    const InputFrameBase& GetInputFrame() const { return lastInputFrame; }
    void ClearFramesToPlay() { framesToPlay.clear(); }
    /// How often the prediction had to be corrected.
    int GetCorrectionCount() const { return corrections; }

private:
    bool IsAlreadyPlayed(const InputFrameBase& frame) const;
    SnapshotMovementHistory RecordResult(const InputFrameBase& frame) const;
    void ReplayFrom(const SnapshotMovementHistory& authoritative);

    NetworkedEntityPlayer& networkedEntityPlayer;
    std::deque<InputFrameBase> framesToPlay;
    std::deque<SnapshotMovementHistory> localMovementHistory;
    std::deque<SnapshotMovementHistory> authoritativeMovementHistory;
    InputFrameBase lastInputFrame{};
    std::uint32_t lastFrame = 0;           ///< Owner: the highest frame number accepted from the local input.
    std::uint32_t lastConfirmedFrame = 0;  ///< Owner: the highest that the server has reported on.
    int corrections = 0;
    /// Scratch lists, kept for their capacity: the frames that one `AddFrames` accepts, and the records that one
    /// correction plays again.
    std::vector<InputFrameBase> tempFramesCache;
    std::vector<SnapshotMovementHistory> replayFramesCache;
};

}  // namespace Torvane
