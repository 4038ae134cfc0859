#pragma once

#include <array>

#include "engine/content/Asset.h"

namespace Torvane::Engine {

/// Linear light and opacity, 0..65535.
using VertexColor = std::array<std::uint16_t, 4>;
VertexColor ToVertexColor(Vector4 linear);

struct ModelMaterial {
    std::string name;
    Vector4 color{1};    ///< Linear; multiplies the vertex colours.
    Vector3 emission{};  ///< Linear.
    float roughness = 1;
    float metallic = 0;
    bool unlit = false;
    bool transparent = false;
    bool doubleSided = false;
    Bytes image;  ///< An encoded picture that multiplies the colour; usually none.
};

/// A run of a mesh's indices that is drawn with one material.
struct Submesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    int material = 0;
};

/// Triangles whose front is where Cross(b - a, c - a) points. Each vertex list is as long as `positions`, or empty.
struct Mesh {
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<VertexColor> colors;
    std::vector<Vector2> uvs;
    std::vector<std::array<std::uint8_t, 4>> joints;  ///< Indexes into the skin's joints.
    std::vector<Vector4> weights;
    std::vector<std::uint32_t> indices;
    std::vector<Submesh> submeshes;
    Bounds bounds;
};

struct ModelNode {
    std::string name;
    int parent = -1;  ///< An earlier node, or -1.
    Vector3 position{};
    Quaternion rotation = kIdentity;
    Vector3 scale = kOne;
    int mesh = -1;
    int skin = -1;
};

struct ModelSkin {
    std::vector<int> joints;  ///< Nodes.
    std::vector<Matrix4> inverseBindMatrices;
};

/// Keys of one property of one node; values run straight from key to key.
struct ClipTrack {
    enum class Property { Position, Rotation, Scale };

    int node = 0;
    Property property = Property::Rotation;
    std::vector<float> times;     ///< Seconds, rising.
    std::vector<Vector4> values;  ///< x, y, z, and w for a rotation.
};

struct ClipEvent {
    float time = 0;  ///< Seconds.
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 0;  ///< Seconds.
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;
};

/// The contents of a glTF file, in the engine's space. Every index in it has been checked.
struct Model {
    static std::shared_ptr<Model> Load(const AssetFile& file);

    std::vector<ModelNode> nodes;
    std::vector<Mesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelSkin> skins;
    std::vector<AnimationClip> clips;
};

}  // namespace Torvane::Engine
