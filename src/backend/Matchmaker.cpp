/*
 * Matches players with game servers and launches new ones when none suits. FindServer reads the
 * wish from the request, and Choose sweeps the list, then returns the first server that suits or
 * starts another. The servers report back through UpdateStatus and UpdateUsers, identified by the
 * secret key that Start gave them, and these reports decide whom Suits lets in later. All of this
 * lives in the list `servers`, without a lock, so calls on one matchmaker must not overlap.
 */
#include "backend/Matchmaker.h"

#include <filesystem>

#include "backend/Secrets.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "game/core/BuildSettings.h"

namespace Torvane::Backend {

using namespace Engine;

namespace {

constexpr int kPlaceKeptSeconds = 30;
constexpr int kStuckSeconds = 120;
constexpr int kPortsTried = 1000;
// In the order of the enum Stage: FindServer uses a stage as an index here, and UpdateStatus turns
// an index back into a stage.
constexpr std::array<std::string_view, 5> kStageNames = {"init", "warmup", "started", "end_match", "disconnect"};

}  // namespace

Matchmaker::~Matchmaker() {
    for (Server& server : servers) server.process->Stop();  // So that they all save at once.
}

Json Matchmaker::FindServer(Call& call) {
    const Wish wish = ReadWish(call);
    Server& server = call.matchmaker.Choose(call, wish);
    // A player holds a place on one server at most. This comes after Choose, so that a player who
    // searches again still has the old place while Suits counts, and keeps it if Choose throws.
    for (Server& other : call.matchmaker.servers) other.expected.erase(call.userId);
    // A search at 1000 keeps the place until 1030; a sweep at that second or later drops it,
    // unless the server has reported on the player before.
    server.expected[call.userId] = call.now + kPlaceKeptSeconds;
    // The client searches with this reply next time, so it keeps all the maps that were wished for.
    Json maps = Json::Array();
    for (const CatalogueMap& map : wish.maps) maps.Add(map.name);
    return Json::Object({{"gamemode", server.mode},
                         {"region", call.body["region"].Or("")},
                         {"maps", maps},
                         {"game_version", BuildSettings::kVersion},
                         {"first_person_only", server.firstPersonOnly},
                         {"status", kStageNames[static_cast<std::size_t>(server.stage)]},
                         {"host_port", server.port},
                         {"host_port_voip", 0},
                         {"host_address", server.address},
                         {"map", server.map.name}});
}

Json Matchmaker::UpdateStatus(Call& call) {
    const auto name = std::ranges::find(kStageNames, call.body["status"].AsString());
    if (name == kStageNames.end()) throw Refusal{kBadRequest, "unknown status"};
    // The stage only moves forward: a "warmup" that arrives after "started" changes nothing and
    // does not restart the time from which Sweep counts. An unknown key gets the same reply as a
    // known one.
    const auto stage = static_cast<Stage>(name - kStageNames.begin());
    // Each report travels on a connection of its own, so one may overtake another.
    if (Server* server = call.matchmaker.WithKey(call.body["secret_key"].AsString()); server && stage > server->stage) {
        server->stage = stage;
        server->stageSince = call.now;
        // A scheduler may have put it on another machine.
        const bool elsewhere = !call.config.launcher.command.empty() && !call.request.peerAddress.starts_with("127.");
        // Only with a configured command, and not for a report from this machine's loopback, whose
        // address would be of no use to players elsewhere.
        if (elsewhere) server->address = call.request.peerAddress;
    }
    return StatusData();
}

Json Matchmaker::UpdateUsers(Call& call) {
    const std::string& action = call.body["action"].AsString();
    const auto userIds = FromJson<std::vector<int>>(call.body["user_ids"]);
    if (action != "add" && action != "remove" && action != "match_accepted" && action != "rejoin_false") {
        throw Refusal{kBadRequest, "unknown action"};
    }
    Server* server = call.matchmaker.WithKey(call.body["secret_key"].AsString());
    for (const int id : server ? userIds : std::vector<int>{}) {
        // Whatever the report says, it settles the kept place, so a player who is added does not
        // count twice in Suits. Removing a player leaves `began` alone, which lets the player
        // return to a closed match.
        server->expected.erase(id);
        if (action == "add") server->players.insert(id);
        if (action == "remove") server->players.erase(id);
        if (action == "match_accepted") server->began.insert(id);
        if (action == "rejoin_false") server->barred.insert(id);
    }
    return StatusData();
}

// Must be called again and again: Stop only asks at first, and kills when a later call finds the
// time to save used up. Choose does so before each search.
void Matchmaker::Sweep(std::int64_t now) {
    servers.remove_if([now](Server& server) {
        std::erase_if(server.expected, [now](const auto& place) { return place.second <= now; });
        // A server that stays in Init, EndMatch or Disconnect is given up after more than 120
        // seconds, so at 121 but not yet at 120. Warmup and Started may last as long as they like.
        if (!server.IsPlayable() && now - server.stageSince > kStuckSeconds) server.givenUp = true;
        if (server.givenUp) server.process->Stop();
        // Even a server that was given up stays listed until its process has ended, and until then
        // it holds its port, its folder and its share of maxServers.
        if (server.process->IsRunning()) return false;
        // One stopped by its operator saves and ends well without having said that its match is over.
        if (server.stage == Stage::Disconnect) return true;
        if (server.process->EndedWell() && !server.givenUp)
            Log::Info("The server on port {} has stopped; its log is in {}", server.port, server.folder);
        else
            Log::Warning("The server on port {} is lost; its log is in {}", server.port, server.folder);
        return true;
    });
}

bool Matchmaker::Server::Suits(const Wish& wish, int userId) const {
    if (mode != wish.mode->name || barred.contains(userId)) return false;
    // Whoever comes for a lasting world waits until its old server has gone; a second server would host another world.
    if ((givenUp || stage > Stage::Started) && !wish.lastingWorld) return false;
    // Once such a match has started, having been accepted into it is all that counts; map, view
    // and free places no longer matter.
    if (wish.closedAtStart && stage == Stage::Started) return began.contains(userId);
    // Kept places count like players: with room for 10, 7 players and 3 expected make a server
    // full. Someone already counted may still come.
    const bool hasPlace = players.contains(userId) || expected.contains(userId) ||
                          std::ssize(players) + std::ssize(expected) < map.maxPlayers;
    return hasPlace && firstPersonOnly == wish.firstPersonOnly &&
           std::ranges::count(wish.maps, map.name, &CatalogueMap::name) > 0;
}

// The wish points into the catalogue, which must outlive it. Without named maps all of the mode's
// maps remain; otherwise unknown names are ignored as long as one matches. The result always has
// at least one map, which Start relies on.
Matchmaker::Wish Matchmaker::ReadWish(const Call& call) {
    const CatalogueMode* mode = call.catalogue.FindMode(call.body["gamemode"].Or(""));
    if (!mode) throw Refusal{kBadRequest, "unknown game mode"};
    Wish wish{mode, mode->maps, call.body["first_person_only"].Or(false),
              std::ranges::count(call.catalogue.modesClosedAtStart, mode->name) > 0,
              std::ranges::count(call.catalogue.modesWithLastingWorld, mode->name) > 0};
    if (const std::vector<Json>& named = call.body["maps"].Items(); !named.empty()) {
        std::erase_if(wish.maps,
                      [&named](const CatalogueMap& map) { return std::ranges::count(named, Json(map.name)) == 0; });
    }
    if (wish.maps.empty()) throw Refusal{kBadRequest, "the game mode has none of these maps"};
    return wish;
}

Matchmaker::Server* Matchmaker::WithKey(std::string_view secretKey) {
    // Only the key's hash is stored, so the given key is hashed for the comparison. The pointer
    // stays good until Sweep removes that server, as list elements do not move.
    const auto found = std::ranges::find(servers, HashOf(secretKey), &Server::keyHash);
    return found == servers.end() ? nullptr : &*found;
}

Matchmaker::Server& Matchmaker::Choose(const Call& call, const Wish& wish) {
    Sweep(call.now);
    // The oldest that suits, so that players gather.
    const auto found =
        std::ranges::find_if(servers, [&](const Server& server) { return server.Suits(wish, call.userId); });
    if (found != servers.end()) return *found;
    // Servers that are ending count too, since they are still in the list.
    if (std::ssize(servers) >= call.config.launcher.maxServers) throw Refusal{kUnavailable, "all servers are busy"};
    try {
        return Start(call, wish);
    } catch (const Error& error) {
        Log::Error("{}", error.what());
        throw Refusal{kUnavailable, "no server could be started"};
    }
}

// The server joins the list only after the launch, so a failure on the way leaves the list as it
// was, and FreePort and PrepareFolder compare it with the others alone.
Matchmaker::Server& Matchmaker::Start(const Call& call, const Wish& wish) {
    const LauncherConfig& config = call.config.launcher;
    const std::string key = NewSecret();
    Server server{.keyHash = HashOf(key),
                  .mode = wish.mode->name,
                  .map = wish.maps[SecretNumber(static_cast<std::uint32_t>(wish.maps.size()))],
                  .firstPersonOnly = wish.firstPersonOnly,
                  .address = config.hostAddress,
                  .port = FreePort(config),
                  .stageSince = call.now};
    server.folder = PrepareFolder(call, wish, server);

    Launch launch{config.command, {}, server.folder + "/server.log"};
    if (launch.command.empty()) launch.command = {Files::ExecutableFolder() + "/torvane"};
    launch.environment = {{"GAME_IS_SERVER", "true"},
                          {"GAME_SERVER_SECRET_KEY", key},
                          {"GAME_MODE", server.mode},
                          {"GAME_MAP_NAME", server.map.name},
                          {"GAME_VIEW_MODE", server.firstPersonOnly ? "fpp" : "none"},
                          {"GAME_HOST_ADDRESS", server.address},
                          {"GAME_HOST_PORT", std::to_string(server.port)},
                          {"GAME_BACKEND_URL", config.backendUrl},
                          {"XDG_DATA_HOME", server.folder}};
    // Inserting into a map keeps the entries that exist, so the configuration can add variables
    // but not replace those above.
    launch.environment.insert(config.environment.begin(), config.environment.end());
    server.process = launcher(launch);
    Log::Info("Started {} on {} at port {}", server.mode, server.map.name, server.port);
    return servers.emplace_back(std::move(server));
}

std::uint16_t Matchmaker::FreePort(const LauncherConfig& config) const {
    // The int counter can reach 65536 without wrapping. From 65000 on, the loop tries the 536
    // ports up to 65535.
    for (int number = config.firstPort; number < std::min(config.firstPort + kPortsTried, UINT16_MAX + 1); ++number) {
        const auto port = static_cast<std::uint16_t>(number);
        // Both checks are needed: a server launched a moment ago may not have opened its port yet,
        // and a port may be held by some other program.
        if (std::ranges::count(servers, port, &Server::port) == 0 && IsUdpPortFree(port)) return port;
    }
    Fail("no port from {} on is free", config.firstPort);
}

std::string Matchmaker::PrepareFolder(const Call& call, const Wish& wish, const Server& server) const {
    const std::string name =
        wish.lastingWorld ? fmt::format("{}-{}{}", server.mode, server.map.name, server.firstPersonOnly ? "-fpp" : "")
                          : "match";
    std::string folder;
    // Takes the lowest number that no listed server uses: with match-1 and match-3 in use,
    // match-2. A lasting world's name comes from its mode, map and view, so once its old server
    // has gone, the next one gets the same folder and finds the world there.
    for (int number = 1; folder.empty() || std::ranges::count(servers, folder, &Server::folder) > 0; ++number) {
        folder = fmt::format("{}/servers/{}-{}", call.config.dataFolder, name, number);
    }
    std::error_code missing;
    // A match starts with an empty folder, so the log of an earlier one lasts until its number is
    // used again. The error code keeps a failed removal from throwing.
    if (!wish.lastingWorld) std::filesystem::remove_all(folder, missing);
    Files::MakeFolders(folder);
    return folder;
}

}  // namespace Torvane::Backend
