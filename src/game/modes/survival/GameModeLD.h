#pragma once

#include "engine/base/Files.h"
#include "game/modes/base/GameModeTimed.h"

#include <unordered_set>

namespace Torvane {

/// Open-world survival: everybody plays alone, eats, drinks and builds. Buildings, containers, the sky and each
/// player's state are saved, and outlive the match.
class GameModeLD final : public GameModeTimed {
public:
    static void Describe(Engine::Fields<GameModeLD>& fields);
    GameModeLD();

    void Start() override;
    void OnConnected(const std::shared_ptr<User>& user) override;
    void OnDisconnected(const std::shared_ptr<User>& user) override;
    void OnEntityDeath(NetworkedEntity& entity, const DamageEvent& damageSource) override;
    void SaveWorld() override;
    void LoadWorld() override;
    std::string MatchInfo() const override;
    /// Nothing is for sale, yet the shop's key and button lead to the crafting.
    std::optional<std::vector<ItemMarketGame>> GetMarketItems(std::int32_t) const override {
        return std::vector<ItemMarketGame>{};
    }

    using GameModeTimed::SpawnBot;
    /// Server: a bandit, who is everybody's enemy and does not respawn.
    Ref<NetworkedObject> SpawnBot(Vector3 pos);

private:
    void OnMatchInitialization() override;
    void OnEntityGenerated(NetworkedEntity& entity) override;
    void UpdateMatch() override;
    Routine Autosave();
    /// Writes the file of the user's living body into `batch`, and tells whether it did. The file of a user who died
    /// and waits for the respawn is removed instead.
    bool SavePlayer(const User& user, Engine::Files::Batch& batch);
    /// The players' files and the world's, after the base save; false when they were left as they were.
    bool SaveFiles();

    std::int64_t airdropSpawnRate = 10;  ///< Seconds between supply planes.
    std::int64_t airdropSpawnTime = 0;   ///< When the next one leaves.
    /// Until then the world is not the saved one, and saving it would overwrite that.
    bool isWorldLoaded = false;
    /// False for saves of another map: its players are neither restored from their files nor saved into them.
    bool ownsSaves = false;
    /// Users who died since their body was last saved. The body lies for a second, and the next comes later. One who
    /// left and whose file a save could not remove stays here, so that the file is not loaded on a return.
    std::unordered_set<std::int32_t> diedSinceSaved;
    /// What the saves wrote, so that a save leaves out what has not changed since: several players who leave in one
    /// frame cost one save.
    Engine::Files::Batch::Committed saved;
};

}  // namespace Torvane
