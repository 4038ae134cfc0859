/*
 * Converts the meshes of a model into geometry, materials and coarser forms once, and then adds
 * them to render queues as often as they are drawn. PreparedMesh::Of hands out shared meshes from
 * a cache, whose constructor call does the conversion on first use. Submit picks the form that
 * suits the size on the screen and adds one part for each material. PreparedModel gathers such
 * meshes under the placements of the model's nodes and submits them together.
 */
#include "engine/graphics/PreparedMesh.h"

#include <map>

#include "engine/graphics/Texture.h"
#include "engine/scene/Scene.h"

namespace Torvane::Engine {
namespace {

constexpr float kUnlitGlow = 2;

/// Keeps a mesh until a scene is left without it, so that a gun taken up again is not prepared again.
class MeshCache final : public Object {
public:
    MeshCache() {
        Scenes::Current().sceneLoaded.Subscribe(*this, [this](Scene&, LoadMode mode) {
            if (mode != LoadMode::Single) return;
            // A count of 1 means that only the cache still holds the mesh. A count of 0 is a slot
            // left empty by a preparation that threw.
            std::erase_if(meshes, [](const auto& entry) { return entry.second.use_count() <= 1; });
        });
    }

    std::map<std::pair<const Model*, int>, std::shared_ptr<const PreparedMesh>> meshes;
};

// The sRGB transfer curve, straight near black and a power above: 0.5 becomes about 0.735.
// LinearProduct turns the colour back when the mesh is drawn.
float ToSrgb(float linear) {
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
}

Material ToMaterial(const ModelMaterial& source) {
    const Vector4 color = source.color;
    const Vector3 emission = source.emission;
    // Glow is one number, so the strongest channel decides: an emission of (0.2, 0.5, 0.1) gives
    // 0.5, while an unlit material gets at least kUnlitGlow.
    return {.name = source.name,
            .color = {ToSrgb(color.r), ToSrgb(color.g), ToSrgb(color.b), color.a},
            .glow = std::max({emission.r, emission.g, emission.b, source.unlit ? kUnlitGlow : 0.0f}),
            .shine = Clamp01(1 - source.roughness),
            .transparent = source.transparent,
            .doubleSided = source.doubleSided,
            .texture = source.image.empty() ? nullptr : std::make_shared<Texture>(Texture::Decode(source.image))};
}

/// The strongest bone comes first, so that most meshes can be drawn with the first two alone.
void SetBones(RenderMesh::Vertex& vertex, std::array<std::uint8_t, 4> joints, Vector4 weights) {
    std::array order{0, 1, 2, 3};
    std::ranges::sort(order, std::greater{}, [&](int i) { return weights[i]; });
    // The bytes must add up to exactly 255, so the weakest are rounded first and the strongest
    // takes what is left. Weights of 0.15, 0.6, 0.25 and 0 become 153, 64, 38 and 0 in sorted
    // order.
    int left = 255;
    for (int i = 3; i >= 0; --i) {
        const int weight = i == 0 ? left : Clamp(RoundToInt(weights[order[i]] * 255), 0, left);
        vertex.weights[i] = static_cast<std::uint8_t>(weight);
        // Keeps the index below kMaxBones, the most that one skinned mesh may have.
        vertex.joints[i] = static_cast<std::uint8_t>(std::min<int>(joints[order[i]], kMaxBones - 1));
        left -= weight;
    }
}

Vector4 LinearProduct(Color a, Color b) {
    const auto linear = [](Color color) {
        return Vector4(color.WithAlpha(1) == kWhite ? kOne : LinearRgb(color), color.a);
    };
    return linear(a) * linear(b);
}

}  // namespace

std::shared_ptr<const PreparedMesh> PreparedMesh::Of(const Asset<Model>& model, int mesh) {
    // Checked before the lookup, which would otherwise add a slot for a mesh that does not exist.
    if (mesh < 0 || mesh >= std::ssize(model->meshes)) Fail("the model \"{}\" has no mesh {}", model.Key(), mesh);
    auto& prepared = Runtime::Current().Service<MeshCache>().meshes[{model.Get(), mesh}];
    if (!prepared) prepared = std::make_shared<PreparedMesh>(model, mesh);
    return prepared;
}

PreparedMesh::PreparedMesh(Asset<Model> source, int index) : model(std::move(source)) {
    // Read through the member, because `source` has been moved from.
    const Mesh& mesh = model->meshes[index];
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        RenderMesh::Vertex& vertex = geometry.vertices.emplace_back();
        vertex.position = mesh.positions[i];
        vertex.SetNormal(mesh.normals.empty() ? kUp : mesh.normals[i]);
        if (!mesh.colors.empty()) vertex.SetColor(ToLinear(mesh.colors[i]));
        if (!mesh.uvs.empty()) vertex.uv = mesh.uvs[i];
        if (!mesh.joints.empty() && !mesh.weights.empty()) SetBones(vertex, mesh.joints[i], mesh.weights[i]);
        // The weights are sorted, so a third one above 0 is enough to tell that two bones will not
        // do.
        geometry.fourBones |= vertex.weights[2] > 0;
        geometry.bounds.Add(vertex.position);
    }
    for (const Submesh& submesh : mesh.submeshes) {
        // Indices are copied submesh by submesh and closed with EndPart, so that part n always
        // goes with material n.
        const auto first = mesh.indices.begin() + submesh.firstIndex;
        geometry.indices.insert(geometry.indices.end(), first, first + submesh.indexCount);
        geometry.EndPart();
        materials.push_back(ToMaterial(model->materials.at(submesh.material)));
    }
    // Comes last, since the coarser forms are made from the finished vertices, parts and bounds.
    geometry.Simplify();
}

void PreparedMesh::Submit(RenderQueue& queue, const Matrix4& placement, const Bounds& box,
                          std::span<const Material> shownWith, Color tint, RenderQueue::Skin skin, bool inFront) const {
    // The first column's length is the scale along x, which stands for the scale as a whole.
    const RenderMesh& form = queue.FormFor(geometry, box, Length(Vector3(placement[0])));
    const Placement rows = ToPlacement(placement);
    // Stops at the shorter of the two lists, so a part without a material is not drawn.
    for (int part = 0; part < std::ssize(form.parts) && part < std::ssize(shownWith); ++part) {
        const Material& material = shownWith[part];
        const Vector4 color = LinearProduct(material.color, tint);
        // A tint can make an opaque material transparent: alpha 1 times 0.5 is below 1. Water is
        // recognised by the material's name alone.
        const Finish finish{.texture = material.texture.get(),
                            .tilingX = material.tiling.x,
                            .tilingY = material.tiling.y,
                            .glow = material.glow,
                            .shine = material.shine,
                            .transparent = material.transparent || color.a < 1,
                            .doubleSided = material.doubleSided,
                            .water = material.name == std::string_view("water"),
                            .inFront = inFront};
        // Coarser forms keep a part for each one of the finest, even an empty one, so the same
        // number fits them all.
        queue.AddPart(form, part, finish, {rows, color}, box, skin);
    }
}

PreparedModel::PreparedModel(const Asset<Model>& model) {
    std::vector<Matrix4> placements;
    for (const ModelNode& node : model->nodes) {
        const Matrix4 local = Compose(node.position, node.rotation, node.scale);
        // Relies on parents standing before their children in the list. Nodes without a mesh are
        // placed too, as their children need it.
        placements.push_back(node.parent < 0 ? local : placements[node.parent] * local);
        if (node.mesh < 0) continue;
        const auto& [mesh, placement] = pieces.emplace_back(PreparedMesh::Of(model, node.mesh), placements.back());
        const Bounds box = mesh->geometry.bounds.Transformed(placement);
        bounds.Add(box.min);
        bounds.Add(box.max);
    }
}

void PreparedModel::Submit(RenderQueue& queue, const Matrix4& placement, const Bounds& box, Color tint) const {
    // All pieces share the box of the whole, so they judge their size on the screen by the same
    // measure.
    for (const auto& [mesh, local] : pieces) mesh->Submit(queue, placement * local, box, mesh->materials, tint);
}

}  // namespace Torvane::Engine
