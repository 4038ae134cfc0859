/*
 * Draws the map's menu picture with the software canvas. Opaque scenery, props and landscape go
 * first and the scenery's transparent polygons last, because the canvas blends those over what is
 * already there. The plan must have been through the pack builder, which bakes the light and adds
 * the roads to the scenery.
 */
#include "baker/ModelSource.h"
#include "baker/map/MapPlan.h"
#include "baker/shape/ModelBuilder.h"

namespace Torvane::Baker {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

Engine::Model Whole(const Sketch& sketch, std::span<const SketchMaterial> materials, bool transparent) {
    std::vector<const Polygon*> polygons;
    for (const Polygon& polygon : sketch.polygons) {
        if ((materials[polygon.material].alpha < 1) == transparent) polygons.push_back(&polygon);
    }
    // The one node refers to mesh 0, the only mesh, and leaves its placing at the default, so the
    // model stays in the sketch's own space.
    Engine::Model model{.nodes = {{.mesh = 0}}, .meshes = {BuildMesh({}, std::move(polygons))}};
    AdoptMaterials(model, materials);
    return model;
}

void DrawLandscape(Canvas& canvas, const Landscape& landscape, BakeJob& job) {
    const Engine::Mesh ground = landscape.GroundMesh();
    canvas.Draw(ground, std::array{Engine::ModelMaterial()}, Matrix4(1));
    std::vector<Engine::Model> kinds;
    // Trees use their kind as an index into this list, so a model is drawn for each key in order,
    // even where the loop below skips that kind.
    for (const std::string& key : landscape.TreeModels()) kinds.push_back(DrawModel(job, key + ".shape"));
    for (const Engine::TreeInstance& tree : landscape.terrain.trees) {
        if (landscape.terrain.treeKinds[tree.kind].trunkRadius <= 0) continue;
        canvas.Draw(kinds[tree.kind],
                    Compose(landscape.Corner() + tree.position, Euler(0, tree.yaw, 0), Vector3(tree.scale)));
    }
}

}  // namespace

Engine::Bytes DrawPortrait(const MapPlan& plan, std::span<const SketchMaterial> materials, BakeJob& job) {
    if (!plan.portrait) Engine::Fail("the map asks for no portrait");
    Canvas canvas(kWidth, kHeight, *plan.portrait);
    canvas.Draw(Whole(plan.scenery, materials, false));
    for (const auto& [name, prop] : plan.props) {
        const Engine::Model model = Whole(prop.sketch, materials, false);
        for (const Matrix4& place : prop.places) canvas.Draw(model, place);
    }
    if (plan.landscape.Exists()) DrawLandscape(canvas, plan.landscape, job);
    canvas.Draw(Whole(plan.scenery, materials, true));
    return canvas.EncodePng();
}

}  // namespace Torvane::Baker
