/*
 * Registers a map's fields by name for the engine, picks random points in its play area and
 * requests its icon.
 */
#include "game/modes/match/Map.h"

#include "engine/graphics/Texture.h"
#include "game/core/content/AssetsManager.h"
#include "game/network/streaming/WorldSnapshot.h"

namespace Torvane {

void Map::Describe(Engine::Fields<Map>& fields) {
    fields("id", &Map::id);
    fields("nameDisplay", &Map::nameDisplay);
    fields("description", &Map::description);
    fields("sceneName", &Map::sceneName);
    fields("maxPlayers", &Map::maxPlayers);
    fields("mapSize", &Map::mapSize);
    fields("circleArea", &Map::circleArea);
    fields("clientObjects", &Map::clientObjects);
    fields("serverObjects", &Map::serverObjects);
    fields("worldSnapshot", &Map::worldSnapshot);
}

Vector2 Map::GetRandomPoint() const {
    // The second component of the result is a world z, not a height: an area of (-100, 100, -50,
    // 50) gives x from -100 to 100 and z from -50 to 50.
    return {Random::Range(circleArea.x, circleArea.y), Random::Range(circleArea.z, circleArea.w)};
}

void Map::GetIcon(std::function<void(Asset<Engine::Texture>)> callback) const {
    AssetsManager::GetInstance()->GetAddressable<Engine::Texture>("Scene " + sceneName + " Icon", std::move(callback));
}

}  // namespace Torvane
