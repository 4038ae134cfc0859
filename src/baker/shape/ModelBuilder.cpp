/*
 * Turns a sketch's polygons into engine meshes with nodes, skins, materials and clips. BuildModel
 * groups the polygons by node, has PackMesh make a mesh in each node's own space, and then lets
 * AdoptMaterials swap the caller's material indexes for the model's own. The model has no node for
 * the sketch's root, so sketch node n becomes model node n - 1, and parents, joints and clip
 * tracks are shifted alike. One Skinning serves the whole model: its list of bones sets both the
 * joint order of a skin and the joint numbers in the vertices.
 */
#include "baker/shape/ModelBuilder.h"

#include <glm/matrix.hpp>
#include <map>

namespace Torvane::Baker {
namespace {

using Engine::Mesh;
using Engine::Model;

/// Which joints move the corners of each of a sketch's bindings.
class Skinning {
public:
    explicit Skinning(const Sketch& sketch) : sketch(sketch) {
        for (int node = 0; node < std::ssize(sketch.nodes); ++node) {
            if (sketch.nodes[node].isBone) bones.push_back(node);
        }
    }

    // Each matrix takes a corner from the mesh's space through the sketch's into the bone's. The
    // joints must keep the order of `bones`, because Joint hands out positions in that list.
    Engine::ModelSkin Skin(const Matrix4& meshFrame) const {
        Engine::ModelSkin skin;
        for (const int bone : bones) {
            skin.joints.push_back(bone - 1);
            skin.inverseBindMatrices.push_back(glm::inverse(sketch.nodes[bone].frame) * meshFrame);
        }
        return skin;
    }

    // Runs once for each new vertex, which keeps joints and weights as long as positions. An
    // otherWeight of .25 leaves .75 to the first bone.
    void AddWeights(Mesh& mesh, int bindingIndex) const {
        if (bindingIndex < 0) Fail("\"{}\" has shapes with a bind and shapes without", mesh.name);
        const Sketch::Binding& binding = sketch.bindings[bindingIndex];
        mesh.joints.push_back({Joint(binding.bone), binding.other.empty() ? std::uint8_t{0} : Joint(binding.other)});
        mesh.weights.emplace_back(1 - binding.otherWeight, binding.otherWeight, 0, 0);
    }

private:
    // Counts among the bones, not the nodes: with bones at nodes 2 and 5, the one at node 5 is
    // joint 1.
    std::uint8_t Joint(const std::string& name) const {
        const auto found = std::ranges::find(bones, name, [&](int bone) { return sketch.nodes[bone].name; });
        if (found == bones.end()) Fail("there is no bone \"{}\" to bind to", name);
        return static_cast<std::uint8_t>(found - bones.begin());
    }

    const Sketch& sketch;
    std::vector<int> bones;
};

Mesh PackMesh(std::string name, std::vector<const Polygon*> polygons, const Matrix4& toLocal,
              const Skinning* skinning) {
    // Brings the polygons of a material together, so that a submesh starts only where the material
    // changes. Being stable, it keeps the caller's order within a material.
    std::ranges::stable_sort(polygons, {}, &Polygon::material);
    Mesh mesh{.name = std::move(name)};
    // The cells of one face share their corners, which saves most of a map's vertices.
    std::map<std::array<int, 10>, std::uint32_t> vertexAt;
    for (const Polygon* polygon : polygons) {
        // The zero w keeps the translation of `toLocal` out of the normal.
        const Vector3 normal = toLocal * Vector4(polygon->Normal(), 0);
        if (normal == kZero) continue;
        const Vector3 tint = SrgbToLinear(glm::max(polygon->color, kZero));
        const auto vertex = [&](const Polygon::Corner& corner) {
            const Engine::VertexColor color = Engine::ToVertexColor({tint * corner.light, 1});
            // Positions are compared in steps of .0001 and normals in steps of .005, so 1.00004
            // and 1 both give 10000 and share a vertex. Colour and binding belong to the key too,
            // or corners that differ in them would be merged.
            const glm::ivec3 p = glm::round(corner.position * 1e4f), n = glm::round(normal * 200.f);
            const auto [entry, isNew] =
                vertexAt.try_emplace({p.x, p.y, p.z, n.x, n.y, n.z, color[0], color[1], color[2], corner.binding},
                                     static_cast<std::uint32_t>(mesh.positions.size()));
            if (isNew) {
                mesh.positions.push_back(TransformPoint(toLocal, corner.position));
                mesh.normals.push_back(normal);
                mesh.colors.push_back(color);
                mesh.bounds.Add(mesh.positions.back());
                if (skinning) skinning->AddWeights(mesh, corner.binding);
            }
            return entry->second;
        };
        if (mesh.submeshes.empty() || mesh.submeshes.back().material != polygon->material)
            mesh.submeshes.push_back({static_cast<std::uint32_t>(mesh.indices.size()), 0, polygon->material});

        // A quad is cut between the corners that are lit most alike, or a dark corner would streak across it.
        const auto& corners = polygon->corners;
        const auto contrast = [&](size_t i) { return std::abs(corners[i].light.g - corners[i + 2].light.g); };
        // Greens of .2, .9, .8 and .9 differ by .6 between corners 0 and 2 but by 0 between 1 and
        // 3, so the fan starts at corner 1 and gives the triangles 1,2,3 and 1,3,0.
        const size_t first = corners.size() == 4 && contrast(1) < contrast(0) ? 1 : 0;
        for (size_t i = 2; i < corners.size(); ++i) {
            for (const size_t corner : {first, first + i - 1, first + i})
                mesh.indices.push_back(vertex(corners[corner % corners.size()]));
            mesh.submeshes.back().indexCount += 3;
        }
    }
    return mesh;
}

Engine::ModelMaterial ToModelMaterial(const SketchMaterial& material) {
    return {.name = material.name,
            .color = {SrgbToLinear(material.tint), material.alpha},
            .roughness = Lerp(1, .15f, material.shine),
            .unlit = material.glow > 0,
            .transparent = material.alpha < 1};
}

}  // namespace

Mesh BuildMesh(std::string name, std::vector<const Polygon*> polygons, const Matrix4& toLocal) {
    return PackMesh(std::move(name), std::move(polygons), toLocal, nullptr);
}

void AdoptMaterials(Model& model, std::span<const SketchMaterial> materials) {
    std::map<int, int> adopted;
    for (Mesh& mesh : model.meshes) {
        for (Engine::Submesh& submesh : mesh.submeshes) {
            // Numbers follow the order of first use: in a model without materials, submeshes of 7,
            // 2 and 7 become 0, 1 and 0. The old index is overwritten, so a second call on the
            // same model would look up the wrong materials.
            const auto [entry, isNew] = adopted.try_emplace(submesh.material, static_cast<int>(model.materials.size()));
            if (isNew) model.materials.push_back(ToModelMaterial(materials[submesh.material]));
            submesh.material = entry->second;
        }
    }
}

Model BuildModel(const Sketch& sketch, std::span<const SketchMaterial> materials) {
    std::vector<std::vector<const Polygon*>> drawn(sketch.nodes.size());
    for (const Polygon& polygon : sketch.polygons) drawn[polygon.node].push_back(&polygon);

    Model model;
    const Skinning skinning(sketch);
    const auto addNode = [&](size_t index, const std::string& name) {
        const Sketch::Node& source = sketch.nodes[index];
        const int parent = std::max(source.parent, 0);
        const Matrix4 local = glm::inverse(sketch.nodes[parent].frame) * source.frame;
        Engine::ModelNode& node =
            model.nodes.emplace_back(Engine::ModelNode{name, parent - 1, local[3], LookRotation(local[2], local[1])});
        // One bound polygon makes the whole mesh skinned, and AddWeights then fails on a corner
        // without a binding.
        const bool skinned =
            std::ranges::any_of(drawn[index], [](auto* polygon) { return polygon->corners[0].binding >= 0; });
        Mesh mesh = PackMesh(name, drawn[index], glm::inverse(source.frame), skinned ? &skinning : nullptr);
        // The node stays even without a mesh, or the numbers of the nodes after it would shift.
        if (mesh.indices.empty()) return;
        node.mesh = static_cast<int>(model.meshes.size());
        model.meshes.push_back(std::move(mesh));
        if (!skinned) return;
        node.skin = static_cast<int>(model.skins.size());
        model.skins.push_back(skinning.Skin(source.frame));
    };
    // The root's polygons come last for the same reason: a node for them up front would push the
    // others out of step with parents, joints and tracks.
    for (size_t index = 1; index < sketch.nodes.size(); ++index) addNode(index, sketch.nodes[index].name);
    if (!drawn.front().empty()) addNode(0, "Mesh");
    AdoptMaterials(model, materials);
    model.clips = sketch.clips;
    for (Engine::AnimationClip& clip : model.clips) {
        for (Engine::ClipTrack& track : clip.tracks) --track.node;  // The sketch's root is no node of the model.
    }
    return model;
}

}  // namespace Torvane::Baker
