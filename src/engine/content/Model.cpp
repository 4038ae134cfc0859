/*
 * Turns the bytes of a binary glTF file into a Model in the engine's space. Load lets tinygltf
 * parse the bytes, with pictures left encoded, and hands the result to a ModelReader, which
 * converts materials, meshes, nodes, skins and clips in that order. Nodes are renumbered on the
 * way, and skins and tracks find theirs through nodeIndexes. Numbers in buffers go through
 * Accessor, which checks when it is built that they lie inside their buffer view. Broken input
 * ends in Fail, not in a partial model.
 */
#include "engine/content/Model.h"

#include <tiny_gltf.h>

#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <numeric>

#include "engine/content/GltfSpace.h"

namespace Torvane::Engine {
namespace {

using namespace GltfSpace;

template <class T>
const T& At(const std::vector<T>& list, int index, std::string_view what) {
    if (index < 0 || index >= std::ssize(list)) Fail("there is no {} {}", what, index);
    return list[index];
}

// An empty list leaves `value` as it came, which is how a caller passes the default; any other
// length than Size fails.
template <int Size>
glm::vec<Size, float> Numbers(const std::vector<double>& list, glm::vec<Size, float> value) {
    if (!list.empty() && list.size() != Size) Fail("expected {} numbers", Size);
    for (int i = 0; i < std::ssize(list); ++i) {
        value[i] = static_cast<float>(list[i]);
        // Tested after the narrowing, since a double such as 1e300 is finite but becomes infinite
        // as a float.
        if (!std::isfinite(value[i])) Fail("a number is too large");
    }
    return value;
}

template <class T>
float ReadComponent(const unsigned char* bytes, bool normalized) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    const auto number = static_cast<float>(value);
    if (!std::isfinite(number)) Fail("a number is not finite");
    // Signed types reach one step further down than up: -128 / 127 is about -1.008 and is raised
    // to -1, while 127 gives 1.
    return normalized ? std::max(number / static_cast<float>(std::numeric_limits<T>::max()), -1.f) : number;
}

ByteView ViewBytes(const tinygltf::Model& file, int index) {
    const tinygltf::BufferView& view = At(file.bufferViews, index, "buffer view");
    const ByteView buffer = At(file.buffers, view.buffer, "buffer").data;
    // The offset is tested first, so the subtraction cannot wrap; adding offset and length instead
    // could overflow and pass.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) {
        Fail("buffer view {} leaves its buffer", index);
    }
    return buffer.subspan(view.byteOffset, view.byteLength);
}

/// The elements of an accessor as numbers, whichever way they are stored.
class Accessor {
public:
    Accessor(const tinygltf::Model& file, int index) : source(At(file.accessors, index, "accessor")) {
        const ByteView view = ViewBytes(file, source.bufferView);
        width = tinygltf::GetNumComponentsInType(source.type);
        componentSize = tinygltf::GetComponentSizeInBytes(source.componentType);
        const int step = source.ByteStride(file.bufferViews[source.bufferView]);
        // An empty accessor is refused as well: `count - 1` below would wrap, and ReadClip takes
        // the last time of a track without asking whether there is one.
        if (source.sparse.isSparse || width <= 0 || componentSize <= 0 || step <= 0 || source.count == 0) {
            Fail("accessor {} has an unsupported form", index);
        }
        stride = step;
        // The last element needs only its own bytes, not a whole stride: 3 elements of 3 floats at
        // stride 16 take 2 * 16 + 12 = 44 bytes. Testing the count against the view's size first
        // keeps the product from overflowing.
        if (source.count > view.size() || source.byteOffset > view.size() ||
            (source.count - 1) * stride + width * componentSize > view.size() - source.byteOffset) {
            Fail("accessor {} leaves its buffer view", index);
        }
        bytes = view.data() + source.byteOffset;
    }

    std::size_t Count() const { return source.count; }

    float Number(std::size_t element, int component = 0) const {
        if (component >= width) Fail("an accessor has too few components");
        const unsigned char* at = bytes + element * stride + component * componentSize;
        switch (source.componentType) {
            case TINYGLTF_COMPONENT_TYPE_BYTE: return ReadComponent<std::int8_t>(at, source.normalized);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadComponent<std::uint8_t>(at, source.normalized);
            case TINYGLTF_COMPONENT_TYPE_SHORT: return ReadComponent<std::int16_t>(at, source.normalized);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadComponent<std::uint16_t>(at, source.normalized);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadComponent<std::uint32_t>(at, false);
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadComponent<float>(at, false);
            default: Fail("an accessor has an unknown component type");
        }
    }

    /// Components that the element lacks are 1, which makes a colour opaque.
    Vector4 Vector(std::size_t element) const {
        Vector4 value(1);
        for (int i = 0; i < std::min(width, 4); ++i) value[i] = Number(element, i);
        return value;
    }

private:
    const tinygltf::Accessor& source;
    const unsigned char* bytes = nullptr;
    std::size_t stride = 0;
    int width = 0;
    int componentSize = 0;
};

class ModelReader {
public:
    explicit ModelReader(const tinygltf::Model& file) : file(file) {}

    // Materials come before meshes because MaterialOf may append one after the file's own, and
    // nodes before skins and clips, which need nodeIndexes. CheckSkinning compares nodes, meshes
    // and skins and so comes last. The model is moved out, so a reader serves for one call.
    Model Read() {
        for (const tinygltf::Material& material : file.materials) model.materials.push_back(ReadMaterial(material));
        for (const tinygltf::Mesh& mesh : file.meshes) model.meshes.push_back(ReadMesh(mesh));
        ReadNodes();
        for (const tinygltf::Skin& skin : file.skins) model.skins.push_back(ReadSkin(skin));
        for (const tinygltf::Animation& animation : file.animations) model.clips.push_back(ReadClip(animation));
        for (const ModelNode& node : model.nodes) CheckSkinning(node);
        return std::move(model);
    }

private:
    ModelMaterial ReadMaterial(const tinygltf::Material& source) const {
        const tinygltf::PbrMetallicRoughness& surface = source.pbrMetallicRoughness;
        ModelMaterial material{.name = source.name,
                               .color = Numbers(surface.baseColorFactor, Vector4(1)),
                               .emission = Numbers(source.emissiveFactor, kZero),
                               .roughness = static_cast<float>(surface.roughnessFactor),
                               .metallic = static_cast<float>(surface.metallicFactor),
                               .unlit = source.extensions.contains("KHR_materials_unlit"),
                               .transparent = source.alphaMode == "BLEND",
                               .doubleSided = source.doubleSided};
        if (const int texture = surface.baseColorTexture.index; texture >= 0) {
            material.image = At(file.images, At(file.textures, texture, "texture").source, "image").image;
        }
        return material;
    }

    Mesh ReadMesh(const tinygltf::Mesh& source) {
        Mesh mesh{.name = source.name};
        std::uint32_t firstVertex = 0;
        const tinygltf::Primitive* previous = nullptr;
        for (const tinygltf::Primitive& primitive : source.primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES) Fail("mesh \"{}\" is not made of triangles", source.name);
            // Neighbouring primitives with the same attribute accessors share one set of vertices.
            // Only the previous one is compared: for attributes A, A, B, A the vertices of A are
            // read twice.
            if (!previous || previous->attributes != primitive.attributes) {
                firstVertex = static_cast<std::uint32_t>(mesh.positions.size());
                ReadVertices(primitive, mesh);
            }
            ReadTriangles(primitive, firstVertex, mesh);
            previous = &primitive;
        }
        for (const Vector3& position : mesh.positions) mesh.bounds.Add(position);
        return mesh;
    }

    void ReadVertices(const tinygltf::Primitive& primitive, Mesh& mesh) const {
        if (!primitive.attributes.contains("POSITION")) Fail("mesh \"{}\" has no positions", mesh.name);
        const std::size_t first = mesh.positions.size();
        const std::size_t count = Accessor(file, primitive.attributes.at("POSITION")).Count();
        // What only some of a mesh's primitives have is filled in for the others.
        const auto append = [&](const char* name, auto& list, Vector4 fallback, auto convert) {
            const auto found = primitive.attributes.find(name);
            if (found == primitive.attributes.end() && list.empty()) return;
            // Resizing fills both kinds of gap. If 10 vertices came without normals and 5 more
            // have them, the list grows from 0 to 15 fallbacks and entries 10 to 14 are
            // overwritten; if the 5 lack them, the list grows from 10 to 15 and they keep the
            // fallback.
            list.resize(first + count, convert(fallback));
            if (found == primitive.attributes.end()) return;
            const Accessor values(file, found->second);
            if (values.Count() != count) Fail("{} of mesh \"{}\" has the wrong length", name, mesh.name);
            for (std::size_t i = 0; i < count; ++i) list[first + i] = convert(values.Vector(i));
        };
        const auto vector = [](Vector4 v) { return ConvertVector(v); };
        append("POSITION", mesh.positions, {}, vector);
        append("NORMAL", mesh.normals, {kUp, 0}, vector);
        append("COLOR_0", mesh.colors, Vector4(1), ToVertexColor);
        append("TEXCOORD_0", mesh.uvs, {}, [](Vector4 v) { return Vector2(v); });
        // With the joints' fallback of 0, a vertex without weights follows the skin's first joint
        // fully.
        append("WEIGHTS_0", mesh.weights, {1, 0, 0, 0}, std::identity());
        append("JOINTS_0", mesh.joints, {}, [](Vector4 v) {
            if (glm::clamp(v, 0.f, 255.f) != v) Fail("a vertex names a joint beyond 255");
            const glm::vec<4, std::uint8_t> joints(v);
            return std::array{joints.x, joints.y, joints.z, joints.w};
        });
    }

    void ReadTriangles(const tinygltf::Primitive& primitive, std::uint32_t firstVertex, Mesh& mesh) {
        // The primitive's vertices are the last in the mesh, whether just read or shared with the
        // one before, so all from firstVertex on are its own.
        const std::size_t first = mesh.indices.size(), vertices = mesh.positions.size() - firstVertex;
        const auto indices = primitive.indices < 0 ? std::nullopt : std::optional(Accessor(file, primitive.indices));
        const std::size_t count = indices ? indices->Count() : vertices;
        if (count % 3 != 0) Fail("mesh \"{}\" ends inside a triangle", mesh.name);
        for (std::size_t i = 0; i < count; ++i) {
            const float index = indices ? indices->Number(i) : static_cast<float>(i);
            // The index counts from the primitive's first vertex: with firstVertex 10, index 3
            // becomes 13. It is tested before the shift, so a primitive cannot reach vertices
            // outside its own.
            if (index < 0 || index >= static_cast<float>(vertices))
                Fail("mesh \"{}\" names a missing vertex", mesh.name);
            mesh.indices.push_back(firstVertex + static_cast<std::uint32_t>(index));
        }
        // Mirroring x turns a triangle's front to the back; 10 11 12 becomes 10 12 11 to turn it
        // again. Starting at `first` leaves the triangles of earlier primitives as they are.
        for (std::size_t i = first; i < mesh.indices.size(); i += 3)
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
        mesh.submeshes.push_back(
            {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(count), MaterialOf(primitive)});
    }

    /// Primitives without a material share a plain one after the file's own.
    int MaterialOf(const tinygltf::Primitive& primitive) {
        if (primitive.material >= 0) {
            At(file.materials, primitive.material, "material");
            return primitive.material;
        }
        // Does nothing after the first such primitive, and leaves the file's materials alone,
        // since they have all been read by now.
        model.materials.resize(file.materials.size() + 1);
        return static_cast<int>(file.materials.size());
    }

    /// Keeps the file's order where parents already come first.
    void ReadNodes() {
        const int count = static_cast<int>(file.nodes.size());
        std::vector<int> parents(count, -1);
        for (int index = 0; index < count; ++index) {
            for (const int child : file.nodes[index].children) {
                if (At(parents, child, "node") >= 0) Fail("node {} has two parents", child);
                parents[child] = index;
            }
        }
        nodeIndexes.assign(count, -1);
        for (int index = 0; index < count; ++index) {
            std::vector<int> unread;
            // Climbs to the nearest ancestor already read, noting the nodes passed; the loop below
            // goes back down, so a parent is stored before its child. With three nodes where 0 is
            // a child of 2, the climb from 0 notes 0 and 2; then 2 becomes 0, 0 becomes 1 and 1
            // becomes 2.
            for (int node = index; node >= 0 && nodeIndexes[node] < 0; node = parents[node]) {
                // A path without a ring holds at most `count` nodes, so one more means that it
                // goes round.
                if (std::ssize(unread) == count) Fail("node {} is its own ancestor", node);
                unread.push_back(node);
            }
            for (; !unread.empty(); unread.pop_back()) {
                const int node = unread.back();
                nodeIndexes[node] = static_cast<int>(model.nodes.size());
                model.nodes.push_back(ReadNode(file.nodes[node], parents[node] < 0 ? -1 : nodeIndexes[parents[node]]));
            }
        }
    }

    ModelNode ReadNode(const tinygltf::Node& source, int parent) const {
        const Vector4 turn = ConvertRotation(Numbers(source.rotation, Vector4(0, 0, 0, 1)));
        // A skin is dropped on a node without a mesh, so that a node with a skin also has a mesh,
        // as CheckSkinning expects. An unnamed node is named by its place in the model.
        ModelNode node{.name = source.name.empty() ? fmt::format("Node {}", model.nodes.size()) : source.name,
                       .parent = parent,
                       .position = ConvertVector(Numbers(source.translation, kZero)),
                       .rotation = Normalized(Quaternion(turn.w, turn.x, turn.y, turn.z)),
                       .scale = Numbers(source.scale, kOne),
                       .mesh = std::max(source.mesh, -1),
                       .skin = source.mesh < 0 ? -1 : std::max(source.skin, -1)};
        if (node.mesh >= 0) At(file.meshes, node.mesh, "mesh");
        // A matrix replaces the separate position, rotation and scale. It is stored column by
        // column, and the first index of Matrix4 is the column, so number 12 goes to matrix[3][0],
        // the x of the position.
        if (source.matrix.size() == 16) {
            Matrix4 matrix{1};
            for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = static_cast<float>(source.matrix[i]);
            matrix = ConvertMatrix(matrix);
            node.position = matrix[3];
            node.rotation = LookRotation(matrix[2], matrix[1]);
            // Lengths are never negative, so the x axis is measured against the rotated right axis
            // instead: a mirrored matrix then keeps its mirroring as a negative x scale.
            node.scale = {Dot(matrix[0], node.rotation * kRight), glm::length(matrix[1]), glm::length(matrix[2])};
        }
        return node;
    }

    ModelSkin ReadSkin(const tinygltf::Skin& source) const {
        ModelSkin skin;
        for (const int joint : source.joints) skin.joints.push_back(At(nodeIndexes, joint, "node"));
        skin.inverseBindMatrices.assign(skin.joints.size(), Matrix4(1));
        if (source.inverseBindMatrices < 0) return skin;
        const Accessor matrices(file, source.inverseBindMatrices);
        if (matrices.Count() < skin.joints.size()) Fail("a skin has fewer matrices than joints");
        for (std::size_t joint = 0; joint < skin.joints.size(); ++joint) {
            Matrix4 matrix{1};
            for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = matrices.Number(joint, i);
            skin.inverseBindMatrices[joint] = ConvertMatrix(matrix);
        }
        return skin;
    }

    // Joint numbers sit in the mesh and the joints in the skin, and a node brings the two
    // together, so the fit is tested per node. With 3 joints a vertex may name 0 to 2, even in a
    // slot whose weight is 0.
    void CheckSkinning(const ModelNode& node) const {
        if (node.skin < 0) return;
        const std::size_t jointCount = At(model.skins, node.skin, "skin").joints.size();
        const Mesh& mesh = model.meshes[node.mesh];
        const auto missing = [&](const auto& joints) { return std::ranges::max(joints) >= jointCount; };
        if (mesh.joints.empty() || mesh.weights.empty() || std::ranges::any_of(mesh.joints, missing)) {
            Fail("mesh \"{}\" does not fit its skin", mesh.name);
        }
    }

    /// Whether a clip loops, its length and its events are kept in the animation's extras.
    AnimationClip ReadClip(const tinygltf::Animation& source) const {
        // An absent member becomes an empty value, which reads as 0, false, an empty string or an
        // empty list, so every extra is optional.
        const auto member = [](const tinygltf::Value& object, const char* name) {
            return object.Has(name) ? object.Get(name) : tinygltf::Value();
        };
        const auto seconds = [](const tinygltf::Value& value) {
            return value.IsNumber() ? static_cast<float>(value.GetNumberAsDouble()) : 0.f;
        };
        AnimationClip clip{source.name, seconds(member(source.extras, "length")),
                           member(source.extras, "loop").Get<bool>()};
        const tinygltf::Value events = member(source.extras, "events");
        for (int i = 0; i < static_cast<int>(events.ArrayLen()); ++i) {
            clip.events.push_back(
                {seconds(member(events.Get(i), "time")), member(events.Get(i), "name").Get<std::string>()});
        }
        for (const tinygltf::AnimationChannel& channel : source.channels) {
            // There is no track for morph weights; ReadTrack would take them for positions.
            if (channel.target_path == "weights") continue;
            clip.tracks.push_back(ReadTrack(channel, At(source.samplers, channel.sampler, "sampler")));
            // The last time is the largest, as ReadTrack has checked the order. A length of 2 from
            // the extras with a last key at 2.5 becomes 2.5, while a length of 3 stays.
            clip.length = std::max(clip.length, clip.tracks.back().times.back());
        }
        return clip;
    }

    ClipTrack ReadTrack(const tinygltf::AnimationChannel& channel, const tinygltf::AnimationSampler& sampler) const {
        using enum ClipTrack::Property;
        ClipTrack track{At(nodeIndexes, channel.target_node, "node"), channel.target_path == "rotation" ? Rotation
                                                                      : channel.target_path == "scale"  ? Scale
                                                                                                        : Position};
        const Accessor times(file, sampler.input), values(file, sampler.output);
        // A spline's keys lie between their two tangents, which we do without.
        const std::size_t perKey = sampler.interpolation == "CUBICSPLINE" ? 3 : 1;
        if (values.Count() != times.Count() * perKey) Fail("a track's times and values differ in number");
        for (std::size_t key = 0; key < times.Count(); ++key) {
            // The middle of three values for a spline, the only one otherwise: key 2 is element 2
            // * 3 + 1 = 7 or element 2.
            const Vector4 value = values.Vector(key * perKey + perKey / 2);
            track.times.push_back(times.Number(key));
            track.values.push_back(
                track.property == Rotation
                    ? ConvertRotation(value)
                    : Vector4(track.property == Position ? ConvertVector(value) : Vector3(value), 0));
        }
        if (!std::ranges::is_sorted(track.times)) Fail("a track's times do not rise");
        return track;
    }

    const tinygltf::Model& file;
    Model model;
    std::vector<int> nodeIndexes;  ///< Ours, by the file's.
};

// Takes the place of the parser's image decoding and stores the picture's bytes as they are.
// `whole` is the model being parsed, which Load registers along with this function.
bool KeepImageEncoded(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                      int size, void* whole) {
    // The parser hands over an embedded image without checking that its view lies inside its buffer.
    if (image->bufferView >= 0) {
        const ByteView view = ViewBytes(*static_cast<const tinygltf::Model*>(whole), image->bufferView);
        image->image.assign(view.begin(), view.end());
    } else {
        image->image.assign(bytes, bytes + size);
    }
    return true;
}

}  // namespace

VertexColor ToVertexColor(Vector4 linear) {
    // Adding a half rounds to the nearest step: .5 gives 32768, and 1 gives 65535.5, cut to 65535.
    // Clamping first keeps the cast within 16 bits.
    const glm::vec<4, std::uint16_t> color(glm::clamp(linear, 0.f, 1.f) * 65535.f + .5f);
    return {color.r, color.g, color.b, color.a};
}

// What is thrown inside the parser is caught and reported as a bad file, whereas failures of
// ModelReader go to the caller as they are. The result holds copies, so `parsed` may end with this
// call.
std::shared_ptr<Model> Model::Load(const AssetFile& file) {
    tinygltf::Model parsed;
    tinygltf::TinyGLTF parser;
    parser.SetImageLoader(KeepImageEncoded, &parsed);
    // A model is one file: it may not reach for others.
    parser.SetFsCallbacks({[](const std::string&, void*) { return false; },
                           [](const std::string& path, void*) { return path; },
                           [](std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; }});
    std::string error, warning;
    bool parsedWell = false;
    try {
        parsedWell = parser.LoadBinaryFromMemory(&parsed, &error, &warning, file.bytes.data(),
                                                 static_cast<unsigned>(file.bytes.size()));
    } catch (const std::exception& thrown) {
        error = thrown.what();
    }
    if (!parsedWell) Fail("not a binary glTF file: {}", Strings::Trim(error));
    return std::make_shared<Model>(ModelReader(parsed).Read());
}

}  // namespace Torvane::Engine
