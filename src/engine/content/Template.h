#pragma once

#include "engine/content/Asset.h"
#include "engine/scene/Scene.h"

namespace Torvane::Engine {

/// A dormant tree of objects from which copies are made. docs/architecture.md describes the file.
class Template {
public:
    static std::shared_ptr<Template> Load(const AssetFile& file);
    /// Throws an Error that names the object if a component, field or reference is unknown.
    explicit Template(const Json& node);

    const GameObject& Root() const { return *root; }

private:
    std::unique_ptr<GameObject> root;
};

/// See the overloads for a GameObject.
inline GameObject& Instantiate(const Asset<Template>& original, Ref<Transform> parent = {}) {
    return Instantiate(original->Root(), std::move(parent));
}

inline GameObject& Instantiate(const Asset<Template>& original, Vector3 position, Quaternion rotation,
                               Ref<Transform> parent = {}) {
    return Instantiate(original->Root(), position, rotation, std::move(parent));
}

/// Loads the scene under `key`: a node whose children become the roots. It bears the node's name, or else the key. An
/// unknown key or a malformed file fails the operation.
std::shared_ptr<Operation> LoadScene(std::string key, LoadMode mode = LoadMode::Single);

}  // namespace Torvane::Engine
