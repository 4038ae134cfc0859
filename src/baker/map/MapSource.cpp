/*
 * Runs a map's shape file into a plan and turns the plan into the entries of a pack. PackBuilder
 * gathers visible meshes in one model and collision meshes in another, while JSON nodes refer to
 * them by key. Both models are written only after the last mesh is in, and the scene comes last
 * because every step adds to its roots. Building also changes the plan, by removing unseen
 * polygons, baking light and paving roads, and the portrait relies on that.
 */
#include "baker/map/MapSource.h"

#include <numeric>

#include "baker/GltfWriter.h"
#include "baker/map/MapPlan.h"
#include "baker/shape/Interpreter.h"
#include "baker/shape/LightBaker.h"
#include "baker/shape/ModelBuilder.h"

namespace Torvane::Baker {
namespace {

using Engine::Json;
using Engine::ToJson;

/// The layer that bullets and sight stop at.
constexpr const char* kSolidLayer = "PostProcessing";
/// A surface that stops people but nothing else.
constexpr std::string_view kBarrier = "Barrier";
/// The other surfaces, in the order of the game's MaterialType.
constexpr std::string_view kSurfaces[] = {"None",  "Concrete", "Wood", "Metal", "Dirt",
                                          "Grass", "Gravel",   "Sand", "Tree"};
/// Few enough chunks to draw cheaply, and small enough ones to leave out what is behind the camera.
constexpr size_t kPolygonsPerChunk = 2500;
/// The streamers regroup a snapshot by their own chunk size, so this one only has to be reasonable.
constexpr float kSnapshotChunkSize = 50;

Json SolidNode(const std::string& name, std::string_view surface) {
    // A barrier gets neither the solid layer nor a material, which is what lets everything but
    // people through.
    if (surface == kBarrier) return Json::Object({{"name", name}});
    const auto found = std::ranges::find(kSurfaces, surface);
    if (found == std::end(kSurfaces)) Fail("{}: unknown surface \"{}\"", name, surface);
    // The position in the table is the number written to the scene, "Wood" giving 2, so the
    // table's order is part of the data format.
    return Json::Object({{"name", name},
                         {"layer", kSolidLayer},
                         {"ObjectMaterial", Json::Object({{"materialType", found - std::begin(kSurfaces)}})}});
}

std::vector<const Polygon*> PolygonsOf(const Sketch& sketch) {
    std::vector<const Polygon*> polygons;
    for (const Polygon& polygon : sketch.polygons) polygons.push_back(&polygon);
    return polygons;
}

Json Placed(Json node, const Matrix4& place) {
    PlaceNode(node, place);
    // PlaceNode leaves scale out, so it is recovered here from the lengths of the axes: a placing
    // enlarged twofold gives 2, 2, 2.
    node.Set("scale", ToJson(Vector3(glm::length(place[0]), glm::length(place[1]), glm::length(place[2]))));
    return node;
}

/// Turns a plan into the files of a pack.
class PackBuilder {
public:
    PackBuilder(std::string name, MapPlan& plan, std::span<const SketchMaterial> materials)
        : name(std::move(name)), plan(plan), materials(materials) {}

    std::vector<BakeJob::PackEntry> Build() {
        roots = plan.objects;
        AddScenery();
        AddProps();
        if (plan.landscape.Exists()) AddTerrain();
        if (plan.navigation) AddNavigation();
        AdoptMaterials(geometry, materials);
        // The collision submeshes name no material, so a single default one serves them all.
        collision.materials.resize(1);
        entries.push_back({Key("Geometry"), ".glb", WriteGltf(geometry)});
        entries.push_back({Key("Collision"), ".glb", WriteGltf(collision)});
        AddJson("Scene " + name, Json::Object({{"name", name}, {"children", roots}}));
        // A member is not moved on return by itself, hence the explicit move. It empties the
        // builder's list, so Build is meant for one call.
        return std::move(entries);
    }

private:
    std::string Key(std::string_view part) const { return fmt::format("Maps/{}/{}", name, part); }

    void AddJson(std::string key, const Json& json) {
        const std::string text = json.Dump();
        entries.push_back({std::move(key), ".json", {text.begin(), text.end()}});
    }

    static int AddMesh(Engine::Model& model, Engine::Mesh mesh) {
        const int index = static_cast<int>(model.meshes.size());
        // The node takes the mesh's name because colliders look their mesh up by node name, while
        // renderers use the returned index. The name has to be read before the mesh is moved away.
        model.nodes.push_back({.name = mesh.name, .mesh = index});
        model.meshes.push_back(std::move(mesh));
        return index;
    }

    Json Renderer(const std::string& meshName, std::vector<const Polygon*> polygons) {
        return Json::Object(
            {{"model", Key("Geometry")}, {"mesh", AddMesh(geometry, BuildMesh(meshName, std::move(polygons)))}});
    }

    /// One child for each surface, all with the owner's name, by which the game knows a rock.
    void AddColliders(Json& owner, const Sketch& sketch) {
        const std::string ownerName = owner["name"].AsString();
        for (const Sketch::Solid& solid : sketch.solids) {
            // Triangles come as a plain run of corners, three to each, so the indices below just
            // count upwards and the single submesh covers them all.
            Engine::Mesh mesh{.name = ownerName + " " + solid.surface, .positions = solid.triangles};
            mesh.indices.resize(solid.triangles.size());
            std::iota(mesh.indices.begin(), mesh.indices.end(), 0);
            mesh.submeshes.push_back({0, static_cast<uint32_t>(mesh.indices.size())});
            Json node = SolidNode(mesh.name, solid.surface);
            node.Set("MeshCollider", Json::Object({{"model", Key("Collision")}, {"node", mesh.name}}));
            AddMesh(collision, std::move(mesh));
            owner.Edit("children").Add(std::move(node));
        }
    }

    /// Halves the polygons across their longest extent until each part is small enough.
    void AddChunks(Json& parent, std::span<const Polygon*> polygons) {
        if (polygons.size() <= kPolygonsPerChunk) {
            // The number is read before Renderer adds the mesh, so it equals the index that the
            // mesh is about to get.
            const std::string chunk = fmt::format("Chunk {}", geometry.meshes.size());
            parent.Edit("children")
                .Add(Json::Object(
                    {{"name", chunk}, {"MeshRenderer", Renderer(chunk, {polygons.begin(), polygons.end()})}}));
            return;
        }
        Engine::Bounds bounds;
        for (const Polygon* polygon : polygons) bounds.Add(polygon->Center());
        // Only the two horizontal axes are considered, so a tall map is never cut by height.
        const int axis = bounds.Size().x > bounds.Size().z ? 0 : 2;
        const float middle = bounds.Center()[axis];
        // The partition moves the polygons below the middle to the front of the caller's span and
        // returns the rest, whose count is high. With 6000 polygons of which 2000 lie below, high
        // is 4000 and low is 2000.
        const size_t high =
            std::ranges::stable_partition(polygons, [&](auto* p) { return p->Center()[axis] < middle; }).size();
        // If all centres coincide on the axis, none is below the middle and the position cannot
        // separate them, so they are halved by count: 5001 become 2500 and 2501. Both parts are
        // therefore never empty, and the recursion ends.
        const size_t low = high == polygons.size() ? high / 2 : polygons.size() - high;
        AddChunks(parent, polygons.first(low));
        AddChunks(parent, polygons.subspan(low));
    }

    void Finish(Sketch& sketch) const {
        // Unseen polygons go first, so that no light is baked for them.
        RemoveUnseen(sketch, materials);
        BakeLight(sketch, materials);
    }

    void AddScenery() {
        Finish(plan.scenery);
        // Roads join after Finish, so they pass through neither the removal nor the light baking,
        // yet they are still cut into chunks and appear in the portrait.
        std::ranges::move(plan.landscape.PaveRoads(), std::back_inserter(plan.scenery.polygons));
        Json scenery = Json::Object({{"name", "Scenery"}});
        std::vector<const Polygon*> polygons = PolygonsOf(plan.scenery);
        if (!polygons.empty()) AddChunks(scenery, polygons);
        AddColliders(scenery, plan.scenery);
        roots.Add(std::move(scenery));
    }

    void AddProps() {
        // Starting from an explicit array gives the database a list even when no prop is streamed.
        Json database = Json::Array();
        std::map<std::array<int, 2>, Json> chunks;
        for (auto& [propName, prop] : plan.props) {
            const std::string key = AddPropTemplate(propName, prop.sketch);
            if (prop.streamed) database.Add(Json::Object({{"myName", propName}, {"liveInstance", key}}));
            for (const Matrix4& place : prop.places) {
                if (prop.streamed) {
                    // Rounding down rather than towards zero keeps the chunks even across the
                    // origin: x = 120 falls in chunk 2, x = 10 in 0 and x = -10 in -1.
                    const glm::ivec4 chunk = glm::floor(place[3] / kSnapshotChunkSize);
                    chunks[{chunk.x, chunk.z}].Add(Placed(Json::Object({{"name", propName}}), place));
                } else {
                    // A placing that is not streamed becomes a scene node that extends the prop's
                    // template, so the geometry is not repeated.
                    roots.Add(Placed(Json::Object({{"extends", key}}), place));
                }
            }
        }
        roots.Add(
            Json::Object({{"name", "Prefab Database"}, {"PrefabDatabase", Json::Object({{"prefabs", database}})}}));
        if (chunks.empty()) return;
        Json snapshot = Json::Object({{"type", "WorldSnapshot"}});
        for (const auto& [coord, objects] : chunks)
            snapshot.Edit("chunks").Add(
                Json::Object({{"coord", Json::Array({coord[0], coord[1]})}, {"objects", objects}}));
        AddJson(Key("Snapshot"), snapshot);
    }

    std::string AddPropTemplate(const std::string& propName, Sketch& sketch) {
        // Light is baked once, from the prop's own sketch, and shared by all its placings, so
        // neither their surroundings nor their rotation affects it.
        Finish(sketch);
        Json node = Json::Object({{"name", propName}});
        if (!sketch.polygons.empty()) node.Set("MeshRenderer", Renderer(propName, PolygonsOf(sketch)));
        AddColliders(node, sketch);
        AddJson(Key("Props/" + propName), node);
        return Key("Props/" + propName);
    }

    void AddTerrain() {
        entries.push_back({Key("Terrain"), ".terrain", plan.landscape.Serialize()});
        Json node = SolidNode("Terrain", plan.landscape.surface);
        // Terrain data, its trees included, is measured from the landscape's corner, so the node
        // has to stand there.
        node.Set("position", ToJson(plan.landscape.Corner()));
        for (const char* component : {"TerrainRenderer", "TerrainCollider"})
            node.Set(component, Json::Object({{"terrain", Key("Terrain")}}));
        roots.Add(std::move(node));
    }

    void AddNavigation() {
        entries.push_back({Key("Navigation"), ".nav", BuildNavigation(plan)});
        roots.Add(
            Json::Object({{"name", "Navigation"}, {"NavMeshSurface", Json::Object({{"mesh", Key("Navigation")}})}}));
    }

    std::string name;
    MapPlan& plan;
    std::span<const SketchMaterial> materials;
    Json roots;
    Engine::Model geometry;
    Engine::Model collision;
    std::vector<BakeJob::PackEntry> entries;
};

}  // namespace

void BakeMap(BakeJob& job) {
    // The commands hold a reference to the plan, so it is declared before the interpreter and
    // destroyed after it.
    MapPlan plan;
    Interpreter interpreter([&](const std::string& file) { return job.Read(file); });
    AddMapCommands(interpreter, plan);
    // Top-level drawing must go to this very sketch, since the prop command compares addresses
    // with it to detect nesting.
    interpreter.Draw(job.Path(), plan.scenery);
    plan.landscape.CheckClearings();
    const std::string scene = "Scene " + job.Name();
    job.WritePack(scene, PackBuilder(job.Name(), plan, interpreter.materials).Build());
    // Must follow the pack, because Build is what lights the plan's sketches and paves the roads.
    if (plan.portrait) job.Write(scene + " Icon", ".png", DrawPortrait(plan, interpreter.materials, job));
}

}  // namespace Torvane::Baker
