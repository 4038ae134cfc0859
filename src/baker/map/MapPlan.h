#pragma once

#include <map>
#include <optional>

#include "baker/BakeJob.h"
#include "baker/map/Landscape.h"
#include "baker/picture/Canvas.h"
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
    std::optional<Canvas::View> portrait;
};

/// `object`, `component`, `prop`, `navigation`, `portrait` and the landscape's commands.
void AddMapCommands(Interpreter& interpreter, MapPlan& plan);

/// Sets a scene node's position and rotation.
void PlaceNode(Engine::Json& node, const Matrix4& transform);

/// The contents of the ".nav" file for a plan that asks for navigation.
Engine::Bytes BuildNavigation(const MapPlan& plan);

/// The PNG that stands for the map in the menu, for a plan that asks for one and has been lit.
Engine::Bytes DrawPortrait(const MapPlan& plan, std::span<const SketchMaterial> materials, BakeJob& job);

}  // namespace Torvane::Baker
