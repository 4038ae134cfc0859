#pragma once

#include <map>

#include "engine/content/Asset.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Material.h"

namespace Torvane::Engine {

class PreparedMesh;
struct Model;

/// Draws one mesh of a model at its object. The model is not read until it is drawn or asked about.
class MeshRenderer : public Drawable {
public:
    static void Describe(Fields<MeshRenderer>& fields);

    void Submit(RenderQueue& queue) override;

    const Asset<Model>& GetModel() const { return model; }
    /// Also brings back the model's own materials.
    void SetMesh(Asset<Model> newModel, int newMesh = 0);
    /// One for each part of the mesh. They are this renderer's own: a change shows on no other.
    std::vector<Material>& Materials();
    /// Of the mesh as it is modelled.
    Bounds LocalBounds();

    Color tint = kWhite;  ///< Multiplies every material's colour.
    bool castShadows = true;
    /// See `Finish::inFront`.
    bool inFront = false;

protected:
    /// Whether it has anything to add to this pass.
    bool TakesPartIn(const RenderQueue& queue) const;
    const PreparedMesh& Prepared();
    std::span<const Material> ShownMaterials();

private:
    Asset<Model> model;
    int mesh = 0;
    std::map<std::string, Color> colors;  ///< Authored colours for materials, by their names.
    std::vector<Material> ownMaterials;   ///< Empty while it shares the model's.

    std::shared_ptr<const PreparedMesh> prepared;
    std::optional<std::uint32_t> placedAtVersion;
    Matrix4 placement{1};
    Bounds worldBounds;
};

}  // namespace Torvane::Engine
