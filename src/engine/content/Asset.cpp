/*
 * Creates data assets from JSON by their registered type name, and loads what a handle points to
 * on first use, into the slot that its copies share.
 */
#include "engine/content/Asset.h"

#include "engine/scene/Registry.h"

namespace Torvane::Engine {

std::shared_ptr<DataAsset> DataAsset::Load(const AssetFile& file) {
    const Json json = Json::Parse(AsText(file.bytes));
    const std::string typeName = json["type"].Or("");
    const ObjectType* type = Registry::Current().Find(typeName);
    // An unregistered name and a class that is no DataAsset both end up null here.
    const auto asset = std::dynamic_pointer_cast<DataAsset>(std::shared_ptr<Object>(type ? type->create() : nullptr));
    if (!asset) Fail("unknown asset type \"{}\"", typeName);
    asset->key = file.key;
    // The cast yields the address of the most derived object, whose fields these are.
    type->fields().Read(dynamic_cast<void*>(asset.get()), json, {}, "type");
    asset->OnLoaded();
    return asset;
}

const std::string& AssetHandle::Key() const {
    static const std::string kNone;
    return slot ? slot->key : kNone;
}

void* AssetHandle::ResolveSlowly(const std::type_info& type, Loader load) const {
    if (!slot->value) {
        const AssetFile file = ContentLibrary::Current().Read(slot->key);
        // A load that throws leaves the slot empty, so the next use tries again.
        slot->value = WithErrorContext(file.name, [&] { return load(file); });
        slot->type = &type;
    }
    // Compares the types themselves, where the inline path compares only addresses.
    if (*slot->type != type) ThrowWrongType();
    return slot->value.get();
}

void AssetHandle::ThrowWrongType() const { Fail("\"{}\" is another kind of asset", Key()); }

void AssetHandle::ThrowEmpty() { throw Error("followed an empty asset handle"); }

}  // namespace Torvane::Engine
