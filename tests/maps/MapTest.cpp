#include <map>

#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Registration.h"
#include "engine/scene/Registry.h"
#include "support/TestSupport.h"

namespace Torvane {
namespace {

using namespace Engine;

/// A baked map with all its streamed props in place, seen through the engine alone.
class MapTest : public Testing::EngineTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        RegisterEngine(Registry::Current());
        Registry::Current().skipUnknownComponents = true;
        ContentLibrary& content = ContentLibrary::Current();
        content.Mount();
        const auto load = LoadScene(fmt::format("Scene {}", GetParam()));
        ASSERT_TRUE(StepUntil([&] { return load->IsDone(); }));
        ASSERT_EQ(load->GetError(), "");

        const std::string folder = fmt::format("Maps/{}/", GetParam());
        const Json snapshot = content.Has(folder + "Snapshot") ? content.ReadJson(folder + "Snapshot") : Json();
        for (const Json& chunk : snapshot["chunks"].Items()) {
            for (const Json& prop : chunk["objects"].Items()) {
                Instantiate(Asset<Template>(folder + "Props/" + prop["name"].AsString()),
                            FromJson<Vector3>(prop["position"]), FromJson<Quaternion>(prop["rotation"]))
                    .GetTransform()
                    .SetLocalScale(FromJson<Vector3>(prop["scale"]));
            }
        }
    }

    static bool HasRoom(Vector3 center, float radius) {
        return std::ranges::all_of(Physics::OverlapSphere(center, radius),
                                   [](auto& collider) { return collider->IsTrigger(); });
    }
};

/// Where a mode puts something, and the radius that it needs free.
float RoomNeededBy(const GameObject& object) {
    const std::string& name = object.Name();
    if (name == "LDCarSpawner") return 1.2f;
    const bool isMarker =
        name == "Loot" || name.starts_with("Respawn") || name.ends_with("Spawner") || name.starts_with("Plant Zone");
    return isMarker ? .35f : 0;
}

TEST_P(MapTest, WhatSpawnsHasGroundRoomAndAWayToEverythingElse) {
    const Asset<NavMesh> mesh = NavigationWorld::Current().Mesh();
    ASSERT_TRUE(mesh);
    std::map<NavMesh::Islands, std::vector<std::string>> islands;
    for (const auto& object : Scenes::Current().Active().Roots()) {
        const float radius = RoomNeededBy(*object);
        if (radius == 0) continue;
        const Vector3 place = object->GetTransform().Position();
        const std::string what = fmt::format("{} at {:.1f},{:.1f},{:.1f}", object->Name(), place.x, place.y, place.z);
        const auto ground = Physics::RaycastScenery(place, kDown, 2);
        EXPECT_TRUE(ground) << what;
        if (!ground) continue;
        EXPECT_TRUE(HasRoom(ground->point + kUp * (radius + .3f), radius)) << what;
        const NavMesh::Place nearest = mesh->Nearest(ground->point).value();
        EXPECT_LT(Distance(nearest.point, ground->point), 1.5f) << what;
        islands[nearest.island].push_back(what);
    }
    ASSERT_FALSE(islands.empty());
    islands.erase(std::ranges::max_element(islands, {}, [](auto& island) { return island.second.size(); }));
    for (const auto& [island, markers] : islands) ADD_FAILURE() << "cut off: " << testing::PrintToString(markers);
}

INSTANTIATE_TEST_SUITE_P(All, MapTest,
                         testing::Values("Hangar", "BR Island", "Wilderness", "Moor", "Bhop Base", "Bhop Base 2"));

}  // namespace
}  // namespace Torvane
