#pragma once

#include "engine/base/Files.h"
#include "game/modes/base/GameModeTimed.h"

#include <memory>
#include <optional>
#include <unordered_set>

namespace Torvane {
namespace Engine::Jobs {
class Background;
}

/// Open-world survival: everybody plays alone, eats, drinks and builds. Buildings, containers, the sky and each
/// player's state are saved, and outlive the match.
class GameModeLD final : public GameModeTimed {
public:
    static void Describe(Engine::Fields<GameModeLD>& fields);
    GameModeLD();
    /// Waits for the save on the disk, and writes the one held after it.
    ~GameModeLD() override;

    void Start() override;
    void Update() override;
    void OnConnected(const std::shared_ptr<User>& user) override;
    void OnDisconnected(const std::shared_ptr<User>& user) override;
    void OnEntityDeath(NetworkedEntity& entity, const DamageEvent& damageSource) override;
    /// Waits for the save on the disk, and saves at once: for a stop.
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

    /// Whether a save is on the disk, or held to be written after the one that is.
    bool IsSaving() const { return writing != nullptr || held.has_value(); }
    /// Waits for the save on the disk, and writes the held one in this frame.
    void FinishSaves();

private:
    void OnMatchInitialization() override;
    void OnEntityGenerated(NetworkedEntity& entity) override;
    void UpdateMatch() override;
    /// What a save writes, built in the frame. Its disk work is done on a thread of its own.
    struct Save {
        Engine::Files::Changes changes;
        /// The users whose files it writes.
        std::unordered_set<std::int32_t> players;
        /// The users of `diedSinceSaved` whose file it writes or removes: once it is on disk they no longer have a
        /// file from before their death.
        std::unordered_set<std::int32_t> forgets;
        std::string directory;
        std::optional<std::size_t> worldEntities;  ///< Once the world's file is in it.
        double milliseconds = 0;                   ///< Spent on it, in the frames and on the disk.
        /// Takes in the save asked for before it, which it replaces.
        void After(Save earlier);
    };
    /// A save on the disk. The job owns `save` and `saved` until it is done.
    struct Writing;

    Routine Autosave();
    /// Puts the file of the user's living body into `save`, and tells whether it did. The file of a user who died
    /// and waits for the respawn is removed instead.
    bool SavePlayer(const User& user, Save& save);
    /// The players' files and the world's, after the base save, with the user who leaves, if any. A stop waits for the
    /// saves before, and for this one.
    void SaveFiles(std::int32_t leaving, bool isStop);
    /// Hands the save to the disk, or holds it while another is there.
    void Write(Save save);
    /// Writes it in this frame, with none on the disk.
    void WriteNow(Save& save);
    /// Takes in the save on the disk once it is done, or waits for it. Tells whether none is there any longer.
    bool TakeWritten(bool wait);
    /// Logs the outcome of a save, and forgets the deaths that it wrote.
    void Saved(const Save& save, const std::optional<std::string>& failure, const std::string& failedWrite);
    /// Whether a save that is not on disk yet writes or removes the user's file.
    bool IsWritingFileOf(std::int32_t userID) const;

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
    /// frame cost one save. A save on the disk has it.
    Engine::Files::Batch::Committed saved;
    std::unique_ptr<Writing> writing;
    /// Asked for while one was on the disk; a later one replaces it.
    std::optional<Save> held;
};

}  // namespace Torvane
