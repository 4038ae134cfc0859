#pragma once

#include "game/core/Prelude.h"
#include "game/core/Side.h"

#include <functional>
#include <string>
#include <vector>

namespace Torvane::Engine {
class Texture;
}

namespace Torvane {

class WorldSnapshot;

/// Content record of a map: which scene it is and what it adds to a match.
class Map final : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<Map>& fields);

    Map() = default;
    Map(std::int32_t mapID, std::string name, std::string scene)
        : id(mapID), nameDisplay(std::move(name)), sceneName(std::move(scene)) {}

    std::int32_t GetID() const { return id; }
    const std::string& GetName() const { return nameDisplay; }
    const std::string& GetSceneName() const { return sceneName; }
    std::int32_t GetMaxPlayers() const { return maxPlayers; }
    Vector2 GetMapSize() const { return mapSize; }
    Engine::Vector4 GetCircleArea() const { return circleArea; }
    const Asset<WorldSnapshot>& GetWorldSnapshot() const { return worldSnapshot; }
    const std::vector<Asset<Template>>& GetObjects(Side side) const {
        return side == Side::SERVER ? serverObjects : clientObjects;
    }
    /// A random (x, z) of `circleArea`.
    Vector2 GetRandomPoint() const;
    /// Hands the map's picture to `callback` once it is loaded.
    void GetIcon(std::function<void(Asset<Engine::Texture>)> callback) const;

    std::int32_t id = 0;
    std::string nameDisplay;
    std::string description;
    std::string sceneName;
    std::int32_t maxPlayers = 0;
    Vector2 mapSize{};
    Engine::Vector4
        circleArea{};  ///< Where zones and supply drops may centre: least x, greatest x, least z, greatest z.
    std::vector<Asset<Template>> clientObjects;
    std::vector<Asset<Template>> serverObjects;
    Asset<WorldSnapshot> worldSnapshot;
};

}  // namespace Torvane
