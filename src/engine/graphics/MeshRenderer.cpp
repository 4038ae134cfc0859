/*
 * Submits one mesh of a model and puts off the costly work: the prepared mesh is fetched on first
 * use, and the placement is worked out again only when the transform's version changes. Materials
 * stay shared until named colours or a caller of Materials need a copy of their own.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/graphics/PreparedMesh.h"

namespace Torvane::Engine {

void MeshRenderer::Describe(Fields<MeshRenderer>& fields) {
    fields("model", &MeshRenderer::model);
    fields("mesh", &MeshRenderer::mesh);
    fields("tint", &MeshRenderer::tint);
    fields("colors", &MeshRenderer::colors);
    fields("materials", &MeshRenderer::ownMaterials);
    fields("castShadows", &MeshRenderer::castShadows);
}

void MeshRenderer::Submit(RenderQueue& queue) {
    if (!TakesPartIn(queue)) return;
    // An empty version differs from any number, so the first submission and the first after
    // SetMesh work out the bounds afresh.
    if (const std::uint32_t version = GetTransform().Version(); placedAtVersion != version) {
        placement = GetTransform().LocalToWorld();
        worldBounds = LocalBounds().Transformed(placement);
        placedAtVersion = version;
    }
    if (queue.Shows(worldBounds)) prepared->Submit(queue, placement, worldBounds, ShownMaterials(), tint, {}, inFront);
}

void MeshRenderer::SetMesh(Asset<Model> newModel, int newMesh) {
    model = std::move(newModel);
    mesh = newMesh;
    ownMaterials.clear();
    prepared.reset();
    placedAtVersion.reset();
}

std::vector<Material>& MeshRenderer::Materials() {
    // Once filled, the list is returned as it is, so a caller's edits last and the named colours
    // are not applied over them.
    if (!ownMaterials.empty() || !model) return ownMaterials;
    ownMaterials = Prepared().materials;
    for (Material& material : ownMaterials) {
        if (const auto found = colors.find(material.name); found != colors.end()) material.color = found->second;
    }
    return ownMaterials;
}

Bounds MeshRenderer::LocalBounds() { return model ? Prepared().geometry.bounds : Bounds(); }

bool MeshRenderer::TakesPartIn(const RenderQueue& queue) const {
    return model && (castShadows || queue.GetPass() != RenderQueue::Pass::Shadow);
}

const PreparedMesh& MeshRenderer::Prepared() {
    if (!prepared) prepared = PreparedMesh::Of(model, mesh);
    return *prepared;
}

std::span<const Material> MeshRenderer::ShownMaterials() {
    return ownMaterials.empty() && colors.empty() ? Prepared().materials : Materials();
}

}  // namespace Torvane::Engine
