/*
 * Resolves authored JSON nodes into plain ones. Expand starts from a copy of the template that the
 * node extends, or from an empty object, and Apply lays the node's own members over it:
 * properties, then the model's nodes, components, children and last the patches, which can thus
 * reach all of these. ApplyChildren and Base call back into Expand, so children and templates may
 * nest. Finished templates are kept in `bases` for reuse.
 */
#include "engine/content/NodeExpander.h"

#include "engine/content/Model.h"

namespace Torvane::Engine {
namespace {

constexpr std::string_view kProperties[] = {"name", "layer", "tag", "active", "position", "rotation", "scale"};
constexpr std::string_view kStructure[] = {"extends", "model", "components", "children", "patch"};

bool NamesComponent(std::string_view member) { return !member.empty() && member[0] >= 'A' && member[0] <= 'Z'; }

/// Hands each inherited entry of a list to the first override of its name; a further one of that name is a new entry.
class Overridable {
public:
    Overridable(const Json& list, std::string_view member) {
        for (const Json& entry : list.Items()) names.push_back(entry[member]);
    }

    std::optional<std::size_t> Claim(const Json& name) {
        const auto found = std::ranges::find(names, name);
        // A claimed entry is null in `names`, so without the test for null an unnamed one would
        // match it.
        if (name.IsNull() || found == names.end()) return std::nullopt;
        *found = nullptr;
        return found - names.begin();
    }

private:
    std::vector<Json> names;
};

void ApplyComponents(Json& node, const Json& source) {
    // The names are copied before anything is added, so a component added here is not taken for an
    // inherited one.
    Overridable inherited(node["components"], "type");
    std::vector<Json>& components = node.Edit("components").EditItems();
    const auto apply = [&](const Json& type, const Json& fields) {
        const std::optional<std::size_t> index = inherited.Claim(type);
        Json& component = index ? components[*index] : components.emplace_back(Json::Object({{"type", type}}));
        // Null removes an inherited component. It is only blanked here and erased at the end,
        // because erasing at once would shift the positions that Claim hands out.
        if (fields.IsNull()) component = nullptr;
        for (const auto& [name, value] : fields.Members()) component.Set(name, value);
    };
    for (const auto& [name, value] : source.Members()) {
        if (NamesComponent(name)) apply(name, value);
        if (name != "components") continue;
        for (const Json& component : value.Items()) apply(component["type"], component);
    }
    std::erase(components, Json());
}

Json RendererOf(const Model& model, const std::string& key, const ModelNode& node) {
    Json renderer = Json::Object({{"type", "MeshRenderer"}, {"model", key}, {"mesh", node.mesh}});
    if (node.skin < 0) return renderer;
    renderer.Set("type", "SkinnedMeshRenderer");
    renderer.Set("skin", node.skin);
    // Bones go by name, in the order of the skin's joints, which the vertices' joint numbers refer
    // to.
    for (const int joint : model.skins[node.skin].joints) renderer.Edit("bones").Add(model.nodes[joint].name);
    return renderer;
}

void AddModelNodes(Json& parent, const Model& model, const std::string& key, int parentIndex) {
    // A child stands after its parent in the model, so the search starts behind the parent; -1
    // starts at 0 and finds the roots.
    for (int index = parentIndex + 1; index < std::ssize(model.nodes); ++index) {
        const ModelNode& node = model.nodes[index];
        if (node.parent != parentIndex) continue;
        const Quaternion turn = node.rotation;
        Json child = Json::Object({{"name", node.name},
                                   {"position", ToJson(node.position)},
                                   {"rotation", ToJson(Vector4{turn.x, turn.y, turn.z, turn.w})},
                                   {"scale", ToJson(node.scale)}});
        if (node.mesh >= 0) child.Edit("components").Add(RendererOf(model, key, node));
        AddModelNodes(child, model, key, index);
        parent.Edit("children").Add(std::move(child));
    }
}

/// The first descendant that the first name of `path` fits and below which the others follow directly.
Json* FindDescendant(Json& node, std::string_view path, bool deep = true) {
    const std::string_view first = path.substr(0, path.find('/'));
    for (Json& child : node.Edit("children").EditItems()) {
        Json* found = nullptr;
        if (child["name"] == first) {
            // For "Arm/Hand", a child "Arm" must have "Hand" directly below it. If it has not, the
            // search for the whole path goes on beneath that same "Arm" before its next sibling.
            found = first == path ? &child : FindDescendant(child, path.substr(first.size() + 1), false);
        }
        if (!found && deep) found = FindDescendant(child, path);
        if (found) return found;
    }
    return nullptr;
}

}  // namespace

Json NodeExpander::Expand(const Json& source) {
    Json node = source.Has("extends") ? Base(source["extends"].AsString()) : Json::Object();
    Apply(node, source);
    return node;
}

void NodeExpander::Apply(Json& node, const Json& source) {
    for (const auto& [name, value] : source.Members()) {
        if (std::ranges::count(kProperties, name) > 0) {
            node.Set(name, value);
        } else if (std::ranges::count(kStructure, name) == 0 && !NamesComponent(name)) {
            Fail("{}: unknown member \"{}\"", source["name"].Or("an object"), name);
        }
    }
    if (source.Has("model")) {
        const std::string& key = source["model"].AsString();
        // Added before the node's own children, so a child with the name of a top node of the
        // model overrides that node.
        AddModelNodes(node, *Asset<Model>(key), key, -1);
    }
    ApplyComponents(node, source);
    ApplyChildren(node, source["children"]);
    for (const auto& [path, patch] : source["patch"].Members()) {
        Json* target = FindDescendant(node, path);
        if (!target) Fail("{}: no descendant \"{}\" to patch", node["name"].Or("an object"), path);
        Apply(*target, patch);
    }
}

void NodeExpander::ApplyChildren(Json& node, const Json& children) {
    Overridable inherited(node["children"], "name");
    for (const Json& child : children.Items()) {
        // A child that extends a template is added as new even if an inherited one has its name.
        if (const auto index = child.Has("extends") ? std::nullopt : inherited.Claim(child["name"])) {
            Apply(node.Edit("children").EditItems()[*index], child);
        } else {
            node.Edit("children").Add(Expand(child));
        }
    }
}

const Json& NodeExpander::Base(const std::string& key) {
    if (const auto known = bases.find(key); known != bases.end()) return known->second;
    // A key is on the list while its template is being expanded; meeting it again means a ring,
    // such as A extending B extending A, which would never end.
    if (std::ranges::count(expanding, key) > 0) Fail("\"{}\" extends itself", key);

    ContentLibrary& content = ContentLibrary::Current();
    Json source = content.ReadJson(key);
    expanding.push_back(key);
    Json base = WithErrorContext(content.FileOf(key), [&] {
        // Named before expanding, or the name of its own base would be kept: "Props/Crate" becomes
        // "Crate", and a key without a slash stays whole.
        if (!source.Has("name")) source.Set("name", key.substr(key.rfind('/') + 1));
        return Expand(source);
    });
    expanding.pop_back();
    return bases[key] = std::move(base);
}

}  // namespace Torvane::Engine
