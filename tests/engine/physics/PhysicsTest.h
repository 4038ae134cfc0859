/*
 * Builds the scenes that physics tests run in. The fixture registers physics before the test body
 * spawns anything, and its helpers then add blocks, a floor or hills. Blocks follow a shared build
 * setting, so one test can meet box colliders or meshes of the same shape; a derived fixture takes
 * that setting from the test parameter.
 */
#pragma once

#include "engine/content/Model.h"
#include "engine/content/TerrainData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Registration.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Registry.h"
#include "support/TestSupport.h"

namespace Torvane::Testing {

using namespace Engine;

/// Counts the callbacks that reach its object.
struct ContactLog final : Component {
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.Name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.Name()); }
    void OnCollisionEnter(const Collision&) override { events.push_back("hit"); }

    // One list for all kinds of callback keeps the order in which they came.
    std::vector<std::string> events;
};

/// Scenery comes as boxes or as their triangles, and must behave alike.
enum class Build { Boxes, Triangles };

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() { RegisterPhysics(Registry::Current()); }

    GameObject& Block(Vector3 center, Vector3 size, Vector3 degrees = kZero) {
        GameObject& object = GameObject::Create("Block");
        object.GetTransform().SetPose(center, Euler(degrees));
        if (build == Build::Boxes) {
            object.AddComponent<BoxCollider>(size);
        } else {
            // The mesh is a cube of one unit, so the scale alone gives the block its size.
            object.GetTransform().SetLocalScale(size);
            object.AddComponent<MeshCollider>(Cube(), 0);
        }
        return object;
    }

    /// Its top is at height 0.
    GameObject& Floor() { return Block({0, -0.5f, 0}, {400, 1, 400}); }

    /// 128 units across from `corner`, and up to 4 high or low.
    static TerrainCollider& Hills(Vector3 corner) {
        auto data = std::make_shared<TerrainData>();
        data->resolution = 65;
        data->cellSize = 2;
        // Samples run along x first, then z; 65 of them bound 64 cells of 2 units, hence 128.
        for (int z = 0; z < data->resolution; ++z) {
            for (int x = 0; x < data->resolution; ++x)
                data->heights.push_back(4 * std::sin(x * 0.3f) * std::cos(z * 0.2f));
        }
        data->treeKinds.push_back({.trunkRadius = 0.5f, .trunkHeight = 6});
        // Reads the heights, so it must follow the loop that fills them.
        data->trees.push_back({.position = {2, data->HeightAt(2, 120), 120}});
        GameObject& object = GameObject::Create("Hills");
        object.GetTransform().SetPosition(corner);
        return object.AddComponent<TerrainCollider>(Asset<TerrainData>(data));
    }

    // Read at each call of Block, so a change affects later blocks only.
    Build build = Build::Boxes;

private:
    static Asset<Model> Cube() {
        auto model = std::make_shared<Model>();
        Mesh& mesh = model->meshes.emplace_back();
        for (int corner = 0; corner < 8; ++corner) {
            // Bits 0, 1 and 2 choose x, y and z: corner 5 lies at (0.5, -0.5, 0.5).
            mesh.positions.push_back(Vector3(corner & 1, corner >> 1 & 1, corner >> 2) - 0.5f);
        }
        // The winding matters: the cross product of each triangle's first two edges points out of
        // the cube.
        mesh.indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                        2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
        return Asset<Model>(model);
    }
};

/// Runs a test on both kinds of scenery.
class SceneryTest : public PhysicsTest, public testing::WithParamInterface<Build> {
protected:
    SceneryTest() { build = GetParam(); }
};

}  // namespace Torvane::Testing
