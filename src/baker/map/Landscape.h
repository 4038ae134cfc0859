#pragma once

#include <string>
#include <vector>

#include "baker/shape/Sketch.h"
#include "engine/content/TerrainData.h"

namespace Torvane::Baker {

class Interpreter;

/// A map's terrain while it is being sculpted: a square centred on the origin. Places are the world's x and z.
class Landscape {
public:
    struct Sample {
        Vector2 place{};
        float& height;         ///< In `terrain`.
        Vector3 color{};       ///< sRGB.
        bool cleared = false;  ///< Nothing is scattered here: it is a road or a building's plot.
        /// Whether grass may grow here: 0 on a road, 1 off it, and one half at its edge, which lies between samples.
        float grass = 1;
        std::uint32_t clearedOf = 0;  ///< The kinds of scatter kept away from here, one bit each (`KindBit`).
    };

    struct Road {
        std::vector<Vector3> path;
        float width = 0;
        Vector3 color{};
        bool striped = false;
    };

    Landscape() = default;
    Landscape(const Landscape&) = delete;

    void Create(float size, float cell, float height, Vector3 color);
    bool Exists() const { return !samples.empty(); }
    /// Where the terrain's object stands.
    Vector3 Corner() const { return Flat(Vector3(-terrain.Size() / 2)); }

    const Sample& Nearest(Vector2 place) const;
    float Height(Vector2 place) const { return terrain.HeightAt(Local(place).x, Local(place).y); }
    Vector3 Normal(Vector2 place) const { return terrain.NormalAt(Local(place).x, Local(place).y); }
    /// Degrees from level.
    float Slope(Vector2 place) const { return Angle(Normal(place), kUp); }

    /// The bit that stands for a kind of scatter that `clear` can keep away on its own.
    std::uint32_t KindBit(const std::string& kind);
    /// Fails on a `clear` of a kind that no later `scatter` spreads, which keeps nothing away: a misspelt kind.
    void CheckClearings() const;

    /// The first tree of a model sets the trunk of all.
    void Plant(const std::string& model, float trunkRadius, Vector2 place, float yaw, float scale);
    /// Darkens the ground around a place, as the crown of a tree does.
    void Shade(Vector2 place, float radius, float amount);
    /// The roads' surfaces, laid over the finished ground; its own colours are too coarse for a clean edge.
    Polygons PaveRoads() const;
    const std::vector<std::string>& TreeModels() const { return treeModels; }
    /// In the world's space.
    Engine::Mesh GroundMesh() const;
    Engine::Bytes Serialize();

    Engine::TerrainData terrain;
    std::vector<Sample> samples;
    std::vector<Road> roads;
    std::string surface;
    /// The kinds that a `clear` kept away and no `scatter` has spread since, one bit each.
    std::uint32_t clearedAhead = 0;

private:
    Vector2 Local(Vector2 place) const;

    std::vector<std::string> treeModels;
    std::vector<std::string> scatterKinds;  ///< In the order of their bits.
};

/// Smooth noise in about -1..1 whose largest features are `wavelength` across.
float Noise(Vector2 place, float wavelength, uint32_t seed);

/// `terrain`, `hill`, `road`, `scatter` and the rest; docs/content.md describes them.
void AddLandscapeCommands(Interpreter& interpreter, Landscape& landscape);

}  // namespace Torvane::Baker
