#pragma once

#include <string>
#include <vector>

#include "baker/shape/Value.h"
#include "engine/content/Model.h"

namespace Torvane::Baker {

/// A convex face. Its corners run clockwise seen from outside, which makes cross(b - a, c - a) point outwards.
struct Polygon {
    struct Corner {
        Vector3 position{};
        int binding = -1;  ///< Into Sketch::bindings; -1 when rigid.
        Vector3 light{1};  ///< Baked: multiplies the polygon's colour, in linear light.
    };

    std::vector<Corner> corners;
    Vector3 color{1};  ///< sRGB.
    int material = 0;
    int node = 0;
    bool castsShade = true;

    /// Of unit length, or zero for a polygon without area.
    Vector3 Normal() const;
    Vector3 Center() const;
};

using Polygons = std::vector<Polygon>;

struct SketchMaterial {
    std::string name;
    float alpha = 1;
    float glow = 0;
    float shine = 0;
    Vector3 tint{1};  ///< Multiplies the shapes' colours. The game can replace it, as it does for a team.

    /// What glows or is transparent neither casts baked shade nor receives it.
    bool IsLit() const { return alpha >= 1 && glow <= 0; }
};

/// How occlusion and lamps are baked into a sketch's corners.
struct Lighting {
    struct Lamp {
        Vector3 position{};
        Vector3 color{1};
        float range = 0;
    };

    float reach = -1;  ///< Metres within which geometry occludes; negative derives it from the sketch's size.
    float strength = .6f;
    float roofShade = 0;  ///< How much darker it is where no sky is seen at all.
    float sunShade = 0;   ///< How much darker it is where the sun is hidden.
    Vector3 towardsSun{0, 1, 0};
    bool onGround = false;  ///< The plane y = 0 occludes too.
    std::vector<Lamp> lamps;
};

/// What a shape file draws, in the model's space, before it is lit and packed into meshes.
struct Sketch {
    struct Node {
        std::string name;
        int parent = -1;
        Matrix4 frame{1};  ///< In the model's space; never scaled or mirrored.
        bool isBone = false;
    };

    struct Binding {
        std::string bone;
        std::string other;  ///< Empty when the first bone has all the weight.
        float otherWeight = 0;

        bool operator==(const Binding&) const = default;
    };

    /// Collision geometry of one surface.
    struct Solid {
        std::string surface;
        std::vector<Vector3> triangles;
    };

    std::vector<Node> nodes{Node{}};  ///< The root comes first, and parents before their children.
    Polygons polygons;
    std::vector<Binding> bindings;
    std::vector<Solid> solids;
    std::vector<Engine::AnimationClip> clips;  ///< Their tracks count `nodes`.
    Lighting lighting;

    /// The index of the first node of that name, or -1.
    int FindNode(const std::string& name) const;
    int AddBinding(const Binding& binding);
    std::vector<Vector3>& SolidTriangles(const std::string& surface);
};

inline Vector3 TransformPoint(const Matrix4& matrix, Vector3 point) { return Vector3(matrix * Vector4(point, 1)); }

/// The position and rotation of a transform, without its scale; a reflection is folded into the x axis.
Matrix4 RigidPart(const Matrix4& matrix);

Vector3 SrgbToLinear(Vector3 color);

}  // namespace Torvane::Baker
