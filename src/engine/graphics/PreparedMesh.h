#pragma once

#include "engine/content/Model.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderQueue.h"

namespace Torvane::Engine {

/// A mesh of a model, made ready for drawing once and shared by all that draw it.
class PreparedMesh {
public:
    /// Throws if the model has no such mesh.
    static std::shared_ptr<const PreparedMesh> Of(const Asset<Model>& model, int mesh);
    PreparedMesh(Asset<Model> model, int mesh);

    /// Adds its parts, in the form that suits `box`, which the caller has found to show.
    void Submit(RenderQueue& queue, const Matrix4& placement, const Bounds& box, std::span<const Material> shownWith,
                Color tint, RenderQueue::Skin skin = {}, bool inFront = false) const;

    Asset<Model> model;
    RenderMesh geometry;
    std::vector<Material> materials;  ///< One for each part.
};

/// All the meshes of a model where its nodes put them, for drawing it many times without objects: trees, debris.
class PreparedModel {
public:
    explicit PreparedModel(const Asset<Model>& model);

    void Submit(RenderQueue& queue, const Matrix4& placement, const Bounds& box, Color tint = kWhite) const;

    Bounds bounds;

private:
    std::vector<std::pair<std::shared_ptr<const PreparedMesh>, Matrix4>> pieces;
};

inline Vector4 ToLinear(VertexColor color) { return Vector4(color[0], color[1], color[2], color[3]) / 65535.0f; }

}  // namespace Torvane::Engine
