#pragma once

#include <map>
#include <optional>

#include "baker/map/Landscape.h"
#include "baker/shape/Sketch.h"
#include "engine/base/Json.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace Torvane::Baker {

/// All that a map's file describes.
struct MapPlan {
    /// Geometry that is stored once and placed many times.
    struct Prop {
        Sketch sketch;
        bool streamed = false;  ///< Exists only near a player or the camera.
        std::vector<Matrix4> places;
    };

    struct Navigation {
        Engine::Bounds region;
        Engine::NavMeshSettings settings;
    };

    Sketch scenery;
    Landscape landscape;
    std::map<std::string, Prop> props;
    Engine::Json objects;  ///< Scene nodes.
    std::optional<Navigation> navigation;
};

/// `object`, `component`, `prop`, `navigation` and the landscape's commands.
void AddMapCommands(Interpreter& interpreter, MapPlan& plan);

/// Sets a scene node's position and rotation.
void PlaceNode(Engine::Json& node, const Matrix4& transform);

/// The contents of the ".nav" file for a plan that asks for navigation.
Engine::Bytes BuildNavigation(const MapPlan& plan);

}  // namespace Torvane::Baker
