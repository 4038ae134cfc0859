/*
 * Puts each input on disk as a survival save and loads it into a running match. Prepare starts a
 * server and joins a raw client if there is no live match, and otherwise changes nothing. Feed
 * then replaces the save folder, loads world and player, steps once and clears away what is not a
 * player, so one match serves for many inputs.
 */
#include <filesystem>

#include "engine/base/Files.h"
#include "fuzz/Fuzzer.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/PlayerFile.h"
#include "game/modes/base/GameModeBase.h"
#include "game/modes/survival/WorldFile.h"
#include "game/network/world/WorldServer.h"

namespace Torvane::Testing {
namespace {

namespace Files = Engine::Files;

constexpr int kUser = 7;
constexpr std::uint8_t kBuilding = 16, kContainer = 19;

/// Every input is read both as a world file and as a player's.
class SaveFuzzer final : public Fuzzer {
public:
    std::vector<Bytes> Seeds() override {
        Prepare();
        for (const std::uint8_t entityID : {kBuilding, kContainer}) ServerMode().SpawnEntity(entityID, {20, 9, 10}, {});
        Step(2);
        Files::Changes changes;
        WorldFile::Save(saves, ServerMode(), changes);
        // The files are read back below, so the changes have to be committed by then.
        changes.Commit();
        ByteWriter record;
        PlayerFile::Save(*BodyOf(kUser), record);
        return {Files::ReadBytes(worldFile), Files::ReadBytes(playerFile)};
    }

    void Feed(ByteView input) override {
        Prepare();
        std::filesystem::remove_all(saves);
        Files::Write(worldFile, input);
        Files::Write(playerFile, input);
        WorldFile::Load(saves, ServerMode());
        if (const auto body = BodyOf(kUser)) PlayerFile::Load(*body);
        Step();
        if (HasEnded()) return;
        // Goes over a copy, because destroying an object changes the list. Players stay, so that
        // the next input finds the user's body.
        for (const auto& object : std::vector(ServerWorld().GetAllNetworkedObjects())) {
            if (!object.As<NetworkedEntityPlayer>()) ServerWorld().DestroyNetworkObject(object->networkID);
        }
    }

private:
    /// A survival match ends after its twenty minutes, which a long search outlasts.
    void Prepare() {
        if (!HasEnded()) return;
        host = &StartServer({.mode = "survival", .map = "Wilderness", .peaceful = true});
        JoinRaw(kUser);
    }

    // The order matters: host is null before the first match, and an exited process must not be
    // asked for its mode.
    bool HasEnded() { return !host || host->HasExited() || !host->ServerMode(); }

    GameProcess* host = nullptr;
    // Must stay above the two paths built from it, since members are initialized in order of
    // declaration.
    const std::string saves = serverFolder / "saves/survival";
    const std::string worldFile = saves + "/world.dat";
    const std::string playerFile = fmt::format("{}/players/{}.dat", saves, kUser);
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<SaveFuzzer>(); }

}  // namespace Torvane::Testing
