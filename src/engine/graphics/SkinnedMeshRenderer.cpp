#include "engine/graphics/SkinnedMeshRenderer.h"

#include "engine/graphics/PreparedMesh.h"

namespace Torvane::Engine {
namespace {

/// How far flesh is taken to reach beyond the bones, as a share of the mesh's diagonal.
constexpr float kReachBeyondBones = 0.25f;

}  // namespace

void SkinnedMeshRenderer::Describe(Fields<SkinnedMeshRenderer>& fields) {
    fields.Inherit<MeshRenderer>();
    fields("skin", &SkinnedMeshRenderer::skin);
    fields("bones", &SkinnedMeshRenderer::bones);
}

void SkinnedMeshRenderer::Submit(RenderQueue& queue) {
    if (!TakesPartIn(queue)) return;
    const std::vector<Matrix4>& inverseBinds = GetModel()->skins.at(skin).inverseBindMatrices;
    if (std::ssize(inverseBinds) > kMaxBones) Fail("a skin can have at most {} bones", kMaxBones);

    // A ragdoll leaves its object behind, so only the bones tell where the mesh is.
    Bounds box;
    for (const Ref<Transform>& bone : bones) box.Add(bone ? bone->Position() : GetTransform().Position());
    const Vector3 scale = glm::abs(GetTransform().Scale());
    const float reach = Length(LocalBounds().Size() * scale) * kReachBeyondBones;
    box = {box.min - reach, box.max + reach};
    if (!queue.Shows(box)) return;

    const auto [palette, matrices] = queue.AddSkin(static_cast<int>(inverseBinds.size()));
    for (std::size_t i = 0; i < matrices.size(); ++i) {
        const bool bound = i < bones.size() && bones[i];
        matrices[i] = ToPlacement(bound ? bones[i]->LocalToWorld() * inverseBinds[i] : GetTransform().LocalToWorld());
    }
    Prepared().Submit(queue, Compose(kZero, kIdentity, scale), box, ShownMaterials(), tint, palette, inFront);
}

}  // namespace Torvane::Engine
