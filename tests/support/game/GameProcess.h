#pragma once

#include "game/core/Prelude.h"
#include "support/TestSupport.h"

#include <map>

namespace Torvane {

namespace Engine {
class Input;
}

class GameManager;
class GameModeBase;
class MatchStats;
class NetworkedEntityPlayer;
class World;

namespace Testing {

using Environment = std::map<std::string, std::string, std::less<>>;

/// One running copy of the program, inside a test. Every member function makes its runtime the current one, so reach
/// objects through their own process just before using them.
class GameProcess {
public:
    /// An empty `dataFolder` gives it a temporary one.
    GameProcess(std::shared_ptr<Engine::Clock> clock, std::uint64_t seed, Environment environment,
                const std::string& dataFolder);

    Engine::Runtime& Use();
    /// One frame, unless the process has asked to quit; then its quit hooks run, as they would in `main`.
    void Frame();
    bool HasExited() const { return runtime.IsQuitting(); }

    GameManager& Game();
    /// The mode of the client's side, or on a dedicated server of the server's. Empty outside a match.
    Ref<GameModeBase> Mode();
    /// The server's side, also in single player.
    Ref<GameModeBase> ServerMode();
    World& GetWorld();
    MatchStats& Stats();
    std::string SceneName();

    // The rest is for a client.

    /// Empty while it owns none.
    Ref<NetworkedEntityPlayer> Player();
    /// The keyboard and the mouse: `client.Input().Press(Key::W)`, `client.Input().SetButton("Fire1", true)`.
    Engine::Input& Input();
    /// Turns the camera, in degrees; positive pitch looks down. The player follows within a few frames.
    void Look(float pitch, float yaw);
    void LookAt(Vector3 point);
    /// Sends a chat line or a command.
    void Say(std::string_view text);

    int userID = 0;

private:
    TempFolder ownDataFolder;
    Engine::Runtime runtime;
};

}  // namespace Testing
}  // namespace Torvane
