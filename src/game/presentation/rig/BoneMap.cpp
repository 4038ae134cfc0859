/*
 * Matches bones by name so that a garment's skinned mesh can move with another skeleton: Register
 * collects the body's bones, and Bind, called afterwards, swaps the mesh's references for them.
 */
#include "game/presentation/rig/BoneMap.h"

#include "engine/graphics/SkinnedMeshRenderer.h"

namespace Torvane {

void BoneMap::Register(const GameObject& body) {
    for (const auto& mesh : body.GetComponentsInChildren<Engine::SkinnedMeshRenderer>()) {
        for (const Ref<Transform>& bone : mesh->bones) {
            if (bone) bones.try_emplace(bone->Name(), bone);
        }
    }
}

std::vector<std::string> BoneMap::Bind(Engine::SkinnedMeshRenderer& mesh) const {
    std::vector<std::string> missing;
    for (Ref<Transform>& bone : mesh.bones) {
        if (!bone) continue;
        const auto found = bones.find(bone->Name());
        // The name must be read before the reference is overwritten below.
        if (found == bones.end()) missing.push_back(bone->Name());
        bone = found == bones.end() ? nullptr : found->second;
    }
    return missing;
}

}  // namespace Torvane
