/*
 * Builds small scenes in front of a 1280 by 720 camera and checks what the render queue gathers
 * from them: batches, instances, bones and lights. Most tests change a transform, a setting or a
 * component and gather again, so they also show that a change reaches the next gathering.
 * Visibility and detail are judged by counting triangles, because an object that is left out adds
 * none and a coarser one adds fewer. The last tests check the camera's own projection and which
 * camera counts as the main one.
 */
#include "engine/graphics/RenderQueue.h"

#include "engine/content/TerrainData.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/SkyController.h"
#include "engine/graphics/TerrainRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "support/GraphicsTest.h"

namespace Torvane::Engine {
namespace {

using Testing::Near;

class RenderQueueTest : public Testing::GraphicsTest {
protected:
    const RenderQueue& Gather() { return graphics.Gather(camera, {1280, 720}); }

    int Triangles() {
        int count = 0;
        // Indices divided by three give the triangles of one copy, and the instance count
        // multiplies them for batches that draw several. Transparent batches are not counted.
        for (const auto& batch : Gather().Opaque())
            count += batch.geometry->parts[batch.part].indexCount / 3 * batch.instanceCount;
        return count;
    }
};

TEST_F(RenderQueueTest, LeavesOutWhatCannotBeSeen) {
    const struct {
        const char* what;
        Vector3 position{};
        float fogDensity;
        bool shown;
    } cases[] = {
        {"ahead", {0, 0, 10}, 0, true},
        {"behind", {0, 0, -10}, 0, false},
        {"reaching in from the side", {11, 0, 10}, 0, true},
        {"beside", {12, 0, 10}, 0, false},
        {"a speck", {0, 0, 1000}, 0, false},
        {"far", {0, 0, 200}, 0, true},
        {"far in fog", {0, 0, 200}, 0.02f, false},
    };
    // One panel is moved from case to case. The two sideways cases lie one unit apart and so pin
    // the edge of the view closely, while the two at z = 200 differ in fog alone.
    MeshRenderer& renderer = AddPanel(kZero);
    for (const auto& [what, position, fogDensity, shown] : cases) {
        renderer.GetTransform().SetPosition(position);
        // Fog stays switched on in all cases, so a density of 0 must hide nothing.
        graphics.settings = {.fog = true, .fogDensity = fogDensity};
        EXPECT_EQ(Triangles() > 0, shown) << what;
    }
}

TEST(FrustumTest, TouchesWhatReachesInAndContainsOnlyWhatLiesWhollyInside) {
    // A right angle across, from the origin along z: the edges run at 45 degrees, out to 100.
    const Frustum frustum = View::Perspective(kZero, kIdentity, 90, {100, 100}, 0.1f, 100).frustum;
    // At depth z the side planes stand at x = z and x = -z. The box from x = 9 to 11 around z = 10
    // therefore straddles the edge, while the one that starts at x = 12 lies beyond 11, the
    // furthest the view reaches by its back face.
    const struct {
        const char* what = nullptr;
        Bounds box;
        bool touches = false, contains = false;
    } cases[] = {
        {"inside", {{-1, -1, 9}, {1, 1, 11}}, true, true},
        {"across the right edge", {{9, -1, 9}, {11, 1, 11}}, true, false},
        {"across the far plane", {{-1, -1, 99}, {1, 1, 101}}, true, false},
        {"beside", {{12, -1, 9}, {14, 1, 11}}, false, false},
        {"behind", {{-1, -1, -11}, {1, 1, -9}}, false, false},
        {"empty", {}, false, false},
    };
    for (const auto& [what, box, touches, contains] : cases) {
        EXPECT_EQ(frustum.Touches(box), touches) << what;
        EXPECT_EQ(frustum.Contains(box), contains) << what;
    }
}

TEST_F(RenderQueueTest, FollowsEnablingLayersAndDestruction) {
    MeshRenderer &first = AddPanel({0, 0, 5}), &second = AddPanel({0, 0, 6}), &third = AddPanel({0, 0, 7});
    AddPanel({0, 0, 8});
    first.SetEnabled(false);
    Destroy(second.GetGameObject());
    third.GetGameObject().SetLayer(12);
    camera.hiddenLayers = LayerMask::Of(12);
    Step();
    // The first panel is disabled, the second destroyed and the third on a hidden layer, which
    // leaves the one at z = 8. A placement keeps its translation in the w of its rows, so the
    // third row holds z.
    ASSERT_EQ(Gather().Instances().size(), 1u);
    EXPECT_EQ(Gather().Instances()[0].placement[2].w, 8);
}

TEST_F(RenderQueueTest, CopiesShareADrawCallWhateverTheirTintButNotWhenMirrored) {
    for (int i = 0; i < 20; ++i) AddPanel({0, 0, 5 + i}, {1, i / 20.0f, 0});
    EXPECT_EQ(Gather().Opaque().size(), 1u);
    // A scale of -1 on one axis turns the triangles' winding round, so this copy needs a batch of
    // its own although it shares the mesh.
    AddPanel({0, 0, 4}).GetTransform().SetLocalScale({-1, 1, 1});
    ASSERT_EQ(Gather().Opaque().size(), 2u);
    EXPECT_TRUE(Gather().Opaque()[0].mirrored);
}

TEST_F(RenderQueueTest, AMaterialIsItsRenderersOwnAndGlassIsDrawnFromTheBack) {
    AddPanel({0, 0, 3});
    AddPanel({0, 0, 4}).Materials()[0].color = kClear;
    AddPanel({0, 0, 5}).Materials()[0].color.a = 0.5f;
    AddPanel({0, 0, 6}).Materials()[0].color.a = 0.5f;
    const RenderQueue& queue = Gather();
    // The opaque panel and the two half transparent ones remain, and the kClear one is dropped
    // altogether. The glass shares one batch, whose first instance must be the farther panel, at z
    // = 6, for blending to come out right.
    EXPECT_EQ(queue.Instances().size(), 3u);
    ASSERT_EQ(queue.Transparent().size(), 1u);
    EXPECT_EQ(queue.Instances()[queue.Transparent()[0].firstInstance].placement[2].w, 6);
}

TEST_F(RenderQueueTest, AMeshGetsCoarserWithDistanceAndAScopeBringsItBack) {
    panel = PanelModel(64);
    MeshRenderer& renderer = AddPanel({0, 0, 3});
    const int full = Triangles();
    // A grid of 64 by 64 cells with two triangles each makes 8192, and at a distance of 100 fewer
    // than 8192 / 20 = 409 may be left.
    EXPECT_EQ(full, 64 * 64 * 2);
    renderer.GetTransform().SetPosition({0, 0, 100});
    EXPECT_THAT(Triangles(), testing::AllOf(testing::Gt(0), testing::Lt(full / 20)));
    // The panel stays at 100, but a view of 2 degrees makes it large on the screen again. Detail
    // must follow apparent size, not distance alone.
    camera.fieldOfView = 2;
    EXPECT_EQ(Triangles(), full);
}

TEST_F(RenderQueueTest, ASkinnedMeshIsWhereItsBonesAre) {
    // The renderer's own object stands behind the camera, so culling by its transform instead of
    // by the bone would lose the mesh.
    auto& renderer = AddPanel<SkinnedMeshRenderer>({0, 0, -50});
    Transform& bone = GameObject::Create("Bone").GetTransform();
    renderer.bones = {bone};
    bone.SetPosition({1, 2, 10});
    ASSERT_EQ(Gather().Bones().size(), 1u);
    // The matrix is stored by rows, hence the vector on its left: (0, 1, 0) moved by (1, 2, 10)
    // lands on (1, 3, 10).
    EXPECT_TRUE(Near(Vector4(kUp, 1) * Gather().Bones()[0], {1, 3, 10}));
}

TEST_F(RenderQueueTest, TerrainIsCoarseFarAwayAndCarriesItsTrees) {
    auto data = std::make_shared<TerrainData>();
    data->resolution = 250;
    data->cellSize = 4;
    data->heights.assign(250 * 250, 0);
    data->treeKinds.push_back({panel});
    // Tree positions are relative to the terrain, which is moved by -500 along x below. The first
    // two end up at x = 0, ahead of the camera, and the third at x = 400 with z = 5, far out to
    // the side.
    data->trees = {{{500, 0, 20}}, {{500, 0, 30}}, {{900, 0, 5}}};
    auto& terrain = GameObject::Create("Terrain").AddComponent<TerrainRenderer>();
    terrain.terrain = Asset<TerrainData>(data);
    terrain.GetTransform().SetPosition({-500, -2, 0});

    // In full detail the ground alone would take 249 * 249 * 2 = 124002 triangles, about six times
    // the upper bound of 20833.
    EXPECT_THAT(Triangles(), testing::AllOf(testing::Gt(2048), testing::Lt(250 * 250 / 3)));
    const auto& batches = Gather().Opaque();
    // The ground is faceted and the trees are not, which tells their batches apart.
    const auto trees = std::ranges::find_if(batches, [](const auto& batch) { return !batch.finish.faceted; });
    ASSERT_NE(trees, batches.end());
    EXPECT_EQ(trees->instanceCount, 2);
}

TEST_F(RenderQueueTest, GrassGrowsOnGreenGroundNearTheEye) {
    const struct {
        const char* what;
        VertexColor ground;
        float eyeHeight;
        // The road has the same red, green and blue as the green case and differs only in the
        // fourth component, which must be enough to keep grass away.
        bool grows;
    } cases[] = {{"green", {5000, 15000, 3000, 65535}, 2, true},
                 {"brown", {15000, 12000, 6000, 65535}, 2, false},
                 {"seen from high up", {5000, 15000, 3000, 65535}, 60, false},
                 {"a road", {5000, 15000, 3000, 20000}, 2, false}};
    for (const auto& [what, ground, eyeHeight, grows] : cases) {
        auto data = std::make_shared<TerrainData>(TerrainData{2, 200, {0, 0, 0, 0}, std::vector(4, ground)});
        auto& terrain = GameObject::Create("Terrain").AddComponent<TerrainRenderer>();
        terrain.terrain = Asset<TerrainData>(data);
        camera.GetTransform().SetPosition({100, eyeHeight, 0});
        // The ground itself makes one batch, so anything beyond that is grass.
        EXPECT_EQ(Gather().Opaque().size() > 1, grows) << what;
        // Objects outlive their case within the loop, so this terrain must be switched off before
        // the next one is added at the same place.
        terrain.SetEnabled(false);
    }
}

TEST_F(RenderQueueTest, GrassMakesWayForAFloorLaidAfterItAndComesBackWhenItGoes) {
    const VertexColor green{5000, 15000, 3000, 65535};
    auto data = std::make_shared<TerrainData>(TerrainData{2, 200, {0, 0, 0, 0}, std::vector(4, green)});
    GameObject::Create("Terrain").AddComponent<TerrainRenderer>().terrain = Asset<TerrainData>(data);
    camera.GetTransform().SetPosition({100, 2, 0});
    // Grass is recognised by its double-sided finish, so the ground does not enter the count.
    const auto blades = [&] {
        int count = 0;
        for (const auto& batch : Gather().Opaque())
            if (batch.finish.doubleSided) count += batch.geometry->parts[batch.part].indexCount / 3;
        return count;
    };
    const int open = blades();
    ASSERT_GT(open, 0);

    GameObject& floor = GameObject::Create("Floor");
    floor.GetTransform().SetPosition({100, 0.05f, 12});
    // The box covers x from 92 to 108 and z from 4 to 20, just above the ground. It is added after
    // grass was gathered once, so blades that are already laid out must give way, and a collider
    // without a renderer is enough for that.
    auto& collider = floor.AddComponent<BoxCollider>(Vector3{16, 0.1f, 16});
    const int covered = blades();
    EXPECT_LT(covered, open);
    floor.GetTransform().SetPosition({100, 6, 12});
    EXPECT_EQ(blades(), open) << "raised out of the way";
    floor.GetTransform().SetPosition({100, 0.05f, 12});
    EXPECT_EQ(blades(), covered);
    collider.SetEnabled(false);
    EXPECT_EQ(blades(), open) << "taken away";
}

TEST_F(RenderQueueTest, TheNearestLampsAreKeptAndTheBrightestSun) {
    // The lamps are created from z = 150 down to 5, so that keeping the first ones made would
    // fail. The weaker sun likewise comes after the brighter one.
    for (int i = 30; i > 0; --i) Spawn(R"({"Light": {}})").GetTransform().SetPosition({0, 0, i * 5});
    Spawn(R"({"rotation": [90, 0, 0], "Light": {"kind": "Directional"}})");
    Spawn(R"({"Light": {"kind": "Directional", "intensity": 0.5}})");
    const RenderQueue& queue = Gather();
    ASSERT_EQ(std::ssize(queue.PointLights()), graphics.GetQuality().pointLights);
    EXPECT_EQ(queue.PointLights().front().position.z, 5);
    EXPECT_TRUE(Near(queue.sun.toSun, kUp));
}

TEST_F(RenderQueueTest, NightLampsComeOnAsTheSkyDarkens) {
    Spawn(R"({"position": [0, 0, 5], "Light": {"nightOnly": true}})");
    ASSERT_EQ(Gather().PointLights().size(), 1) << "without a sky";
    // Measured before a sky exists, this is the full brightness that the shares below are taken
    // from.
    const float full = Gather().PointLights().front().color.r;
    auto& sky = *Spawn(R"({"SkyController": {}})").GetComponent<SkyController>();
    const struct {
        float time, least, most;
    } cases[] = {{0.4f, 0, 0}, {0.7f, 0.2f, 0.9f}, {0.9f, 1, 1}, {0.15f, 1, 1}};
    for (const auto& [time, least, most] : cases) {
        sky.SetSkyTime(time);
        const auto& lights = Gather().PointLights();
        // A lamp that is dark may be missing from the list altogether, which counts as a share of
        // 0.
        const float share = lights.empty() ? 0 : lights.front().color.r / full;
        EXPECT_TRUE(share >= least - 1e-4f && share <= most + 1e-4f) << time << ": " << share;
    }
}

TEST_F(RenderQueueTest, WorldPointsLandOnTheScreenAsTheCameraSeesThem) {
    camera.fieldOfView = 90;
    camera.GetTransform().SetPose({1, 2, 3}, Euler(0, 90, 0));
    // Turned by 90 degrees the camera looks along +x, so the point lies 10 ahead, 10 to the right
    // and 5 up. With a 90 degree view, 360 pixels span 10 units at that depth: 640 + 360 = 1000
    // across and 360 - 180 = 180 down.
    EXPECT_TRUE(Near(camera.WorldToScreen({11, 7, -7}), {1000, 180, 10}, 0.01f));
    EXPECT_LT(camera.WorldToScreen({-5, 2, 3}).z, 0);
}

TEST_F(RenderQueueTest, TheMainCameraIsTheNewestOnTheScreen) {
    GameObject& newer = Spawn(R"({"Camera": {}})");
    Spawn(R"({"Camera": {"offScreen": true}})");
    // The off-screen camera was made last but must be passed over; with the newer one inactive,
    // the fixture's own camera takes its place again.
    EXPECT_EQ(Camera::Main(), newer.GetComponent<Camera>());
    newer.SetActive(false);
    EXPECT_EQ(Camera::Main(), &camera);
}

}  // namespace
}  // namespace Torvane::Engine
