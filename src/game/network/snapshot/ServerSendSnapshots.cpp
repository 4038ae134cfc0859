/*
 * Builds one packet for each admitted, open connection that has an object to own or follow. A
 * first pass on the calling thread picks the targets, then the deliveries are split into shares,
 * and each share's packets are built by one job with its own `SnapshotEntries`. The payloads are
 * only read until the jobs are done, and their change flags and lists are cleared after that.
 * `snapshotID` ties a tick together: it is the same for all jobs and rises once per call.
 */
#include "game/network/snapshot/ServerSendSnapshots.h"

#include "engine/base/Jobs.h"
#include "game/core/app/GameManager.h"
#include "game/entity/NetworkedEntity.h"
#include "game/network/endpoint/ClientConnection.h"
#include "game/online/User.h"

#include <ranges>

namespace Torvane {
namespace {

/// The packets that one job builds in turn, sharing the entries that they have in common. A packet takes microseconds
/// to build, so fewer than this are done before another thread has woken.
constexpr std::size_t kPacketsPerJob = 32;
constexpr std::size_t kMinParallelJobs = 2;

}  // namespace

std::span<const ServerSendSnapshots::Delivery> ServerSendSnapshots::BuildPackets(
    std::span<EntityDataContainer* const> payloads, std::span<ClientConnection> connections,
    const GameManager& gameManager) {
    playerPayloads.clear();
    for (const EntityDataContainer* payload : payloads)
        if (!payload->entityData.playerID.empty()) playerPayloads.push_back(payload);

    // The span returned below points into this list, so a caller's result lasts only until the
    // next call.
    deliveries.clear();
    for (ClientConnection& connection : connections) {
        if (!connection.isAdmitted || connection.isClosed) continue;
        if (const EntityDataContainer* target = GetTargetEntity(payloads, connection.playerID, gameManager)) {
            deliveries.push_back({&connection, target});
            continue;
        }
        // The flags are cleared below even though this client gets nothing. With its views gone,
        // each object counts as unknown next time and is owed a full entry.
        connection.snapshots.ForgetViews();
        if (connection.requests.lostTargetLines.Take() && connection.requests.logLines.Take())
            Log::Info("Failed to find targetEntity for {}", connection.playerID);
    }

    // Rounds up: 33 deliveries give (33 + 31) / 32 = 2 jobs, and none give 0.
    const std::size_t jobs = (deliveries.size() + kPacketsPerJob - 1) / kPacketsPerJob;
    // Grown before the jobs start, because each holds a reference to its own element and a resize
    // would move them.
    if (written.size() < jobs) written.resize(jobs);
    Engine::Jobs::ParallelFor(jobs, kMinParallelJobs, [&](std::size_t job) {
        // The last share may be short: with 70 deliveries, job 2 takes 64 to 69.
        const std::size_t end = std::min(deliveries.size(), (job + 1) * kPacketsPerJob);
        for (std::size_t index = job * kPacketsPerJob; index < end; ++index) {
            ClientConnection& connection = *deliveries[index].connection;
            const bool isFullUpdate = std::exchange(connection.wantsFullUpdate, false);
            connection.snapshots.Execute(payloads, *deliveries[index].target, connection.playerID, isFullUpdate,
                                         snapshotID, written[job]);
            if (isFullUpdate && connection.requests.logLines.Take())
                Log::Info("send full update to playerID: {} snapshotID: {} size: {}", connection.playerID, snapshotID,
                          connection.snapshots.GetPacket().size());
        }
    });
    // `SnapshotEntries::Begin` keeps its entries while the id and the payload count stay the same,
    // so without this step the next tick could send old bytes.
    ++snapshotID;

    for (EntityDataContainer* payload : payloads) {
        payload->entityData.updateType = UpdateType::NONE;
        payload->actions.clear();
        payload->inventoryItems.clear();
    }
    return deliveries;
}

// A client's own object wins over one it spectates. The result is null when it has neither.
const EntityDataContainer* ServerSendSnapshots::GetTargetEntity(std::span<EntityDataContainer* const> payloads,
                                                                const PlayerID& playerID,
                                                                const GameManager& gameManager) const {
    // The newest first: a corpse can linger beside its owner's next body.
    for (const EntityDataContainer* payload : std::views::reverse(playerPayloads))
        if (payload->entityData.playerID == playerID) return payload;

    const auto user = gameManager.GetUser(playerID);
    if (!user || !user->entitySpectateTarget) return nullptr;
    const EntityDataContainer* followed = &user->entitySpectateTarget->dataContainer;
    // The job finds the target by comparing its address with the payloads', so a followed object
    // outside this tick's list cannot serve.
    return std::ranges::find(payloads, followed) != payloads.end() ? followed : nullptr;
}

}  // namespace Torvane
