/*
 * Turns JSON nodes into trees of game objects in two passes. Build creates the objects and
 * components and sets each component's fields aside; ReadFields fills them in once the tree
 * stands. Template and LoadScene both expand the node first, then run the two passes in that
 * order.
 */
#include "engine/content/Template.h"

#include "engine/content/NodeExpander.h"
#include "engine/scene/Registry.h"

namespace Torvane::Engine {
namespace {

/// Builds objects first and reads fields afterwards, so that a reference may lead to what comes later in the file.
class TreeBuilder {
public:
    std::unique_ptr<GameObject> Build(const Json& node) {
        auto object = std::make_unique<GameObject>(node["name"].Or("Object"));
        WithErrorContext(object->Name(), [&] {
            ReadProperties(*object, node);
            for (const Json& component : node["components"].Items()) AddComponent(*object, component);
            for (const Json& child : node["children"].Items()) object->Adopt(Build(child));
        });
        return object;
    }

    void ReadFields() const {
        for (const Unread& each : unread) {
            GameObject& holder = each.component->GetGameObject();
            try {
                // The cast to void* yields the address of the whole object, whatever its class,
                // which may differ from that of its Component part.
                each.component->GetType().fields().Read(dynamic_cast<void*>(each.component), each.fields,
                                                        {.holder = &holder}, "type");
            } catch (const Error& error) {
                // The error context set up in Build has ended by now, so the path and type are
                // added here.
                Fail("{}: {}: {}", holder.Path(), each.fields["type"].AsString(), error.what());
            }
        }
    }

private:
    // The component belongs to its object, so the tree must stay alive until ReadFields has run.
    struct Unread {
        Component* component;
        Json fields;
    };

    static void ReadProperties(GameObject& object, const Json& node) {
        object.SetTag(node["tag"].Or(""));
        object.SetActive(node["active"].Or(true));
        if (node.Has("layer")) object.SetLayer(Layers::Current().Find(node["layer"].AsString()));
        Transform& transform = object.GetTransform();
        if (node.Has("position")) transform.SetLocalPosition(FromJson<Vector3>(node["position"]));
        if (node.Has("rotation")) transform.SetLocalRotation(ReadRotation(node["rotation"]));
        if (node.Has("scale")) transform.SetLocalScale(FromJson<Vector3>(node["scale"]));
    }

    static Quaternion ReadRotation(const Json& json) {
        // Four numbers are read with w last, while the constructor takes w first: [0, 0, 0, 1]
        // gives w = 1, no rotation. Any other count is left to the Quaternion reader.
        if (json.Items().size() != 4) return FromJson<Quaternion>(json);
        const auto parts = FromJson<Vector4>(json);
        return {parts.w, parts.x, parts.y, parts.z};
    }

    void AddComponent(GameObject& object, Json fields) {
        const Registry& registry = Registry::Current();
        const ObjectType* type = registry.Find(fields["type"].AsString());
        // With the registry's switch on, the component is left out together with its fields, and
        // the object is still built.
        if (!type && registry.skipUnknownComponents) return;
        if (!type) Fail("unknown component \"{}\"", fields["type"].AsString());
        Component& component = object.AddComponent(*type);
        component.SetEnabled(fields["enabled"].Or(true));
        // Already used above, so it is taken out before the rest is kept for the field reader.
        fields.Remove("enabled");
        unread.push_back({&component, std::move(fields)});
    }

    std::vector<Unread> unread;
};

}  // namespace

std::shared_ptr<Template> Template::Load(const AssetFile& file) {
    Json node = Json::Parse(AsText(file.bytes));
    // The key "props/oak" gives "oak". Without a slash, rfind returns npos, and adding 1 wraps to
    // 0, which keeps the whole key.
    if (!node.Has("name")) node.Set("name", file.key.substr(file.key.rfind('/') + 1));
    return std::make_shared<Template>(node);
}

Template::Template(const Json& node) {
    TreeBuilder builder;
    root = builder.Build(NodeExpander().Expand(node));
    builder.ReadFields();
}

std::shared_ptr<Operation> LoadScene(std::string key, LoadMode mode) {
    // The closure holds its own copy of the key, since it may run after this call has returned.
    return Scenes::Current().Load(mode, [key] {
        ContentLibrary& content = ContentLibrary::Current();
        const Json source = content.ReadJson(key);
        return WithErrorContext(content.FileOf(key), [&] {
            auto scene = std::make_unique<Scene>(source["name"].Or(key.c_str()));
            const Json node = NodeExpander().Expand(source);
            TreeBuilder builder;
            for (const Json& root : node["children"].Items()) scene->Adopt(builder.Build(root));
            // One builder serves all the roots, so no field is read before the last root has been
            // adopted.
            builder.ReadFields();
            return scene;
        });
    });
}

}  // namespace Torvane::Engine
