#pragma once

#include <list>
#include <set>

#include "backend/Call.h"
#include "backend/Launcher.h"

namespace Torvane::Backend {

/// Knows the servers that this backend has launched, and sends players to them. They end with the backend, so none of
/// this is stored. A server that somebody hosts with the backend's own key may report, but gets no players from here.
class Matchmaker {
public:
    using Launcher = std::function<std::unique_ptr<ServerProcess>(const Launch&)>;

    explicit Matchmaker(Launcher launcher) : launcher(std::move(launcher)) {}
    ~Matchmaker();

    /// The routes.
    static Json FindServer(Call& call);
    static Json UpdateStatus(Call& call);
    static Json UpdateUsers(Call& call);

    bool KnowsKey(std::string_view secretKey) { return WithKey(secretKey) != nullptr; }
    /// Forgets the servers that have ended, and stops those that never came up or never went down. It does not wait.
    void Sweep(std::int64_t now);

private:
    /// In the order in which a server goes through them. It reports all but the first.
    enum class Stage { Init, Warmup, Started, EndMatch, Disconnect };

    struct Wish {
        const CatalogueMode* mode;
        std::vector<CatalogueMap> maps;
        bool firstPersonOnly;
        bool closedAtStart;
        bool lastingWorld;
    };

    struct Server {
        bool IsPlayable() const { return stage == Stage::Warmup || stage == Stage::Started; }
        bool Suits(const Wish& wish, int userId) const;

        std::unique_ptr<ServerProcess> process;
        std::string keyHash;
        std::string mode;
        CatalogueMap map;
        bool firstPersonOnly = false;
        std::string address;
        std::uint16_t port = 0;
        std::string folder;
        Stage stage = Stage::Init;
        std::int64_t stageSince = 0;
        bool givenUp = false;  ///< It is being stopped.
        std::set<int> players;
        std::map<int, std::int64_t> expected;  ///< Those sent here, and until when their places are kept.
        std::set<int> began;                   ///< Those who may come back to a closed match.
        std::set<int> barred;
    };

    static Wish ReadWish(const Call& call);
    Server* WithKey(std::string_view secretKey);
    Server& Choose(const Call& call, const Wish& wish);
    Server& Start(const Call& call, const Wish& wish);
    std::uint16_t FreePort(const LauncherConfig& config) const;
    std::string PrepareFolder(const Call& call, const Wish& wish, const Server& server) const;

    Launcher launcher;
    std::list<Server> servers;
};

}  // namespace Torvane::Backend
