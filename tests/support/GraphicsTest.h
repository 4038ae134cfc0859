/*
 * Sets up a scene for rendering tests on top of the engine fixture. The base class makes the
 * runtime first, then the members look up the current graphics and put a camera and one shared
 * panel model in place, and the constructor's body registers the graphics types last. Tests add
 * renderers that show the panel and read the results through the graphics and camera members.
 */
#pragma once

#include "engine/content/Model.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Registration.h"
#include "engine/scene/Registry.h"
#include "support/TestSupport.h"

namespace Torvane::Testing {

/// A camera at the origin that looks along +z, and white panels to put before it.
class GraphicsTest : public EngineTest {
protected:
    GraphicsTest() { Engine::RegisterGraphics(Engine::Registry::Current()); }

    /// A square from -1 to 1 that faces -z, cut into `cuts` by `cuts` cells and bound to one bone.
    static Engine::Asset<Engine::Model> PanelModel(std::uint32_t cuts = 1) {
        auto model = std::make_shared<Engine::Model>();
        Engine::Mesh& mesh = model->meshes.emplace_back();
        const std::uint32_t side = cuts + 1;
        for (std::uint32_t i = 0; i < side * side; ++i) {
            // Vertices run row by row, and `cuts` must be at least 1 since it divides. With 2 cuts
            // there are 3 per side, one unit apart, and vertex 4 lands at 0,0.
            mesh.positions.emplace_back(Engine::Vector2(i % side, i / side) * (2.0f / cuts) - 1.0f, 0);
            // The last column and the last row start no cell. One cut has only the cell at vertex
            // 0, made of triangles 0,2,1 and 1,2,3.
            if (i % side < cuts && i / side < cuts)
                mesh.indices.insert(mesh.indices.end(), {i, i + side, i + 1, i + 1, i + side, i + side + 1});
        }
        mesh.normals.assign(side * side, Engine::kBack);
        mesh.joints.assign(side * side, {});
        // The whole weight lies on the first joint, so each vertex follows that one bone alone.
        mesh.weights.assign(side * side, {1, 0, 0, 0});
        mesh.submeshes.push_back({0, static_cast<std::uint32_t>(mesh.indices.size()), 0});
        model->materials.push_back({.name = "paint"});
        model->nodes.push_back({.name = "Panel", .mesh = 0});
        model->skins.push_back({{0}, {Engine::Matrix4(1)}});
        return Engine::Asset<Engine::Model>(model);
    }

    template <class Renderer = Engine::MeshRenderer>
    Renderer& AddPanel(Engine::Vector3 position, Engine::Color tint = Engine::kWhite) {
        auto& renderer = Engine::GameObject::Create("Panel").AddComponent<Renderer>();
        renderer.GetTransform().SetPosition(position);
        // Reads the member at the time of the call, so a test that assigns another model to
        // `panel` first gets that one.
        renderer.SetMesh(panel);
        renderer.tint = tint;
        return renderer;
    }

    Engine::Graphics& graphics = Engine::Graphics::Current();
    Engine::Camera& camera = Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>();
    Engine::Asset<Engine::Model> panel = PanelModel();
};

}  // namespace Torvane::Testing
