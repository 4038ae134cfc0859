/*
 * Turns a Model into the bytes of a binary glTF container. One Writer serves one model: its Add
 * methods put raw arrays into a shared binary buffer and the JSON that describes them into a
 * shared root, and Container packs the two once both are complete. Meshes, materials, nodes and
 * skins are appended in the model's own order, so the indices by which the model links them hold
 * in the file unchanged. Positions, normals, rotations and matrices pass through the GltfSpace
 * conversions on the way.
 */
#include "baker/GltfWriter.h"

#include "engine/content/GltfSpace.h"

namespace Torvane::Baker {
namespace {

using namespace Engine;
using namespace Engine::GltfSpace;

enum class Component { UnsignedByte = 5121, UnsignedShort = 5123, UnsignedInt = 5125, Float = 5126 };

constexpr const char* kUnlitExtension = "KHR_materials_unlit";

// The element type is whatever `convert` returns. `list.front()` stands inside decltype and is not
// evaluated, so an empty list is fine and gives an empty result.
template <class T, class Convert>
auto Converted(const std::vector<T>& list, Convert convert) {
    std::vector<decltype(convert(list.front()))> result;
    result.reserve(list.size());
    for (const T& item : list) result.push_back(convert(item));
    return result;
}

// Good for a single Write, since `root` and `buffer` keep what was added and a second model would
// land behind the first with wrong indices.
class Writer {
public:
    Bytes Write(const Model& model) {
        root.Set("asset", Json::Object({{"version", "2.0"}, {"generator", "torvane-bake"}}));
        for (const ModelMaterial& material : model.materials) AddMaterial(material);
        for (const Mesh& mesh : model.meshes) AddMesh(mesh);
        AddNodes(model.nodes);
        for (const ModelSkin& skin : model.skins) AddSkin(skin);
        for (const AnimationClip& clip : model.clips) AddClip(clip);
        // Comes last because the buffer's length is known only now. The views written earlier
        // already name buffer 0, and a model without data gets no buffer at all.
        if (!buffer.empty()) Append("buffers", Json::Object({{"byteLength", buffer.size()}}));
        return Container();
    }

private:
    /// Returns the item's index.
    int Append(std::string_view list, Json item) {
        root.Edit(list).Add(std::move(item));
        return static_cast<int>(root[list].Items().size()) - 1;
    }

    /// `more` holds further members of the accessor.
    template <class T>
    int AddAccessor(const std::vector<T>& items, const char* type, Component component, Json more = Json::Object()) {
        // The items are copied as raw memory, so T must have no padding and must match `type` and
        // `component`; nothing checks this.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(items.data());
        const std::size_t length = items.size() * sizeof(T);
        // The offset is the buffer's size before the items go in, so this must come before the
        // insert below. Three positions of 12 bytes in an empty buffer get offset 0 and length 36,
        // and the next view starts at 36.
        more.Set("bufferView",
                 Append("bufferViews",
                        Json::Object({{"buffer", 0}, {"byteOffset", buffer.size()}, {"byteLength", length}})));
        more.Set("componentType", static_cast<int>(component));
        more.Set("count", items.size());
        more.Set("type", type);
        buffer.insert(buffer.end(), bytes, bytes + length);
        return Append("accessors", std::move(more));
    }

    void AddMaterial(const ModelMaterial& material) {
        Json json = Json::Object({{"name", material.name},
                                  {"pbrMetallicRoughness", Json::Object({{"baseColorFactor", ToJson(material.color)},
                                                                         {"metallicFactor", material.metallic},
                                                                         {"roughnessFactor", material.roughness}})},
                                  {"emissiveFactor", ToJson(material.emission)},
                                  {"alphaMode", material.transparent ? "BLEND" : "OPAQUE"},
                                  {"doubleSided", material.doubleSided}});
        if (material.unlit) {
            json.Edit("extensions").Set(kUnlitExtension, Json::Object());
            // Sets the whole list instead of adding to it, so several unlit materials still leave
            // one entry.
            root.Set("extensionsUsed", Json::Array({kUnlitExtension}));
        }
        Append("materials", std::move(json));
    }

    Json AddVertices(const Mesh& mesh) {
        // The bounds are taken from the converted positions, because a conversion that flips an
        // axis also swaps that axis's minimum and maximum. glTF requires both for POSITION.
        const std::vector<Vector3> positions = Converted(mesh.positions, ConvertVector);
        Bounds bounds;
        for (const Vector3& position : positions) bounds.Add(position);
        Json attributes;
        const auto add = [&](const char* name, const auto& list, const char* type, Component component,
                             Json more = {}) {
            // An attribute that the mesh lacks is left out, so a mesh without a skin has no
            // JOINTS_0 or WEIGHTS_0.
            if (!list.empty()) attributes.Set(name, AddAccessor(list, type, component, std::move(more)));
        };
        add("POSITION", positions, "VEC3", Component::Float,
            Json::Object({{"min", ToJson(bounds.min)}, {"max", ToJson(bounds.max)}}));
        add("NORMAL", Converted(mesh.normals, ConvertVector), "VEC3", Component::Float);
        // Normalized means that a reader divides by 65535, so a full channel comes back as 1.
        add("COLOR_0", mesh.colors, "VEC4", Component::UnsignedShort, Json::Object({{"normalized", true}}));
        add("TEXCOORD_0", mesh.uvs, "VEC2", Component::Float);
        add("JOINTS_0", mesh.joints, "VEC4", Component::UnsignedByte);
        add("WEIGHTS_0", mesh.weights, "VEC4", Component::Float);
        return attributes;
    }

    void AddMesh(const Mesh& mesh) {
        // Written once and named by each primitive below, so the submeshes share their vertices
        // and add just their own indices.
        const Json attributes = AddVertices(mesh);
        Json primitives;
        for (const Submesh& submesh : mesh.submeshes) {
            const auto first = mesh.indices.begin() + submesh.firstIndex;
            std::vector<std::uint32_t> indices(first, first + submesh.indexCount);
            // Turns a triangle (a, b, c) into (a, c, b). This reverses the winding to make up for
            // the mirroring between the two spaces; without it the faces would point inwards. It
            // takes whole triples, so `indexCount` must be a multiple of three.
            for (std::size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
            primitives.Add(Json::Object({{"attributes", attributes},
                                         {"indices", AddAccessor(indices, "SCALAR", Component::UnsignedInt)},
                                         {"material", submesh.material}}));
        }
        Append("meshes", Json::Object({{"name", mesh.name}, {"primitives", primitives}}));
    }

    void AddNodes(const std::vector<ModelNode>& nodes) {
        Json scene = Json::Object();
        for (const ModelNode& node : nodes) {
            const Quaternion turn = node.rotation;
            // glTF stores a rotation as x, y, z, w, hence the explicit order. The scale goes in as
            // it is, for a factor along an axis is the same when that axis is mirrored.
            Json json = Json::Object({{"name", node.name},
                                      {"translation", ToJson(ConvertVector(node.position))},
                                      {"rotation", ToJson(ConvertRotation({turn.x, turn.y, turn.z, turn.w}))},
                                      {"scale", ToJson(node.scale)}});
            if (node.mesh >= 0) json.Set("mesh", node.mesh);
            if (node.skin >= 0) json.Set("skin", node.skin);
            // A child is entered in its parent's list right away, so a parent must come before its
            // children in `nodes`. Node 2 with parent 0 is added to the children of node 0, while
            // a node with a negative parent goes to the scene itself.
            const int index = Append("nodes", std::move(json));
            (node.parent < 0 ? scene.Edit("nodes") : root.Edit("nodes").EditItems()[node.parent].Edit("children"))
                .Add(index);
        }
        root.Set("scene", Append("scenes", std::move(scene)));
    }

    void AddSkin(const ModelSkin& skin) {
        const int matrices = AddAccessor(Converted(skin.inverseBindMatrices, ConvertMatrix), "MAT4", Component::Float);
        Append("skins", Json::Object({{"joints", ToJson(skin.joints)}, {"inverseBindMatrices", matrices}}));
    }

    int AddKeyValues(const ClipTrack& track) {
        // Rotations are the one property with four components; the other two share the
        // three-component path below, where a scale stays unconverted.
        if (track.property == ClipTrack::Property::Rotation) {
            return AddAccessor(Converted(track.values, ConvertRotation), "VEC4", Component::Float);
        }
        const auto convert = [&](Vector3 v) {
            return track.property == ClipTrack::Property::Scale ? v : ConvertVector(v);
        };
        return AddAccessor(Converted(track.values, convert), "VEC3", Component::Float);
    }

    void AddClip(const AnimationClip& clip) {
        // Indexed by the value of ClipTrack::Property, so the names must stay in the order of that
        // enum.
        constexpr const char* kPaths[] = {"translation", "rotation", "scale"};
        Json channels = Json::Array(), samplers = Json::Array(), events = Json::Array();
        for (const ClipTrack& track : clip.tracks) {
            const Json target =
                Json::Object({{"node", track.node}, {"path", kPaths[static_cast<int>(track.property)]}});
            // Takes the first and last key as minimum and maximum, which needs at least one key
            // and times in ascending order.
            const Json range =
                Json::Object({{"min", Json::Array({track.times.front()})}, {"max", Json::Array({track.times.back()})}});
            // The count is read before this track's sampler is added, so it is the index that the
            // sampler is about to get. Channel and sampler have to be added in this order.
            channels.Add(Json::Object({{"sampler", samplers.Items().size()}, {"target", target}}));
            samplers.Add(Json::Object({{"input", AddAccessor(track.times, "SCALAR", Component::Float, range)},
                                       {"output", AddKeyValues(track)}}));
        }
        for (const ClipEvent& event : clip.events)
            events.Add(Json::Object({{"time", event.time}, {"name", event.name}}));
        // glTF animations have no fields for length, looping or events, so these travel in
        // `extras`, which other readers may ignore.
        const Json extras = Json::Object({{"length", clip.length}, {"loop", clip.loop}, {"events", events}});
        Append("animations",
               Json::Object({{"name", clip.name}, {"channels", channels}, {"samplers", samplers}, {"extras", extras}}));
    }

    Bytes Container() const {
        constexpr std::uint32_t kMagic = 0x46546c67, kVersion = 2, kJsonChunk = 0x4e4f534a, kBinaryChunk = 0x004e4942;
        constexpr std::size_t kHeaderSize = 12;
        std::string json = root.Dump();
        // A chunk must be a multiple of four bytes long, and JSON may be padded with spaces: 13
        // bytes become 16, and 16 stay 16.
        json.resize((json.size() + 3) / 4 * 4, ' ');
        ByteWriter chunks;
        const auto addChunk = [&](std::uint32_t type, ByteView bytes) {
            chunks.WriteU32(static_cast<std::uint32_t>(bytes.size()));
            chunks.WriteU32(type);
            chunks.WriteBytes(bytes);
        };
        addChunk(kJsonChunk, AsBytes(json));
        if (!buffer.empty()) addChunk(kBinaryChunk, buffer);

        ByteWriter file;
        file.WriteU32(kMagic);
        file.WriteU32(kVersion);
        // The length covers the whole file, this header included. With 16 bytes of JSON and no
        // binary chunk it is 12 + 8 + 16 = 36.
        file.WriteU32(static_cast<std::uint32_t>(kHeaderSize + chunks.Data().size()));
        file.WriteBytes(chunks.Data());
        return file.Data();
    }

    Json root;
    Bytes buffer;  ///< Every element is a multiple of four bytes, so all views are aligned.
};

}  // namespace

Bytes WriteGltf(const Model& model) { return Writer().Write(model); }

}  // namespace Torvane::Baker
