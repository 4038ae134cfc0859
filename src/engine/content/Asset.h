#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/scene/Fields.h"

namespace Torvane::Engine {

/// A record authored as `{"type": "<registered class>", ...fields}`.
class DataAsset : public Object {
public:
    static std::shared_ptr<DataAsset> Load(const AssetFile& file);

    std::string DebugName() const override { return key; }

protected:
    /// After the fields have been read. Throwing an Error refuses the asset.
    virtual void OnLoaded() {}

private:
    std::string key;
};

/// The part of Asset that does not depend on the type.
class AssetHandle {
public:
    explicit operator bool() const { return slot != nullptr; }
    /// Empty for an empty handle, and for an asset made at run time.
    const std::string& Key() const;
    bool operator==(const AssetHandle&) const = default;

protected:
    using Loader = std::shared_ptr<void> (*)(const AssetFile&);

    void* Resolve(const std::type_info& type, Loader load) const {
        return slot->value && slot->type == &type ? slot->value.get() : ResolveSlowly(type, load);
    }
    [[noreturn]] void ThrowWrongType() const;
    [[noreturn]] static void ThrowEmpty();

    std::shared_ptr<AssetSlot> slot;

private:
    void* ResolveSlowly(const std::type_info& type, Loader load) const;
};

/// A shared handle to content, authored as its key. The file is read on first use, so a server never loads a sound.
/// `T` is a DataAsset, or has `static std::shared_ptr<T> Load(const AssetFile&)`; it may be incomplete until it is
/// used.
template <class T>
class Asset : public AssetHandle {
public:
    Asset() = default;
    Asset(std::nullptr_t) {}
    /// Throws for a key that the content lacks.
    explicit Asset(std::string_view key) { slot = ContentLibrary::Current().SlotOf(key); }
    /// An asset made at run time.
    explicit Asset(std::shared_ptr<T> made) {
        const std::shared_ptr<typename Stored<T>::Type> stored = std::move(made);
        slot = std::make_shared<AssetSlot>(AssetSlot{"", stored, &typeid(typename Stored<T>::Type)});
    }

    /// Empty for a key that the content lacks.
    static Asset Find(std::string_view key) { return ContentLibrary::Current().Has(key) ? Asset(key) : Asset(); }

    /// The data assets of this class whose keys start with `folder`, in key order.
    static std::vector<Asset> LoadAll(std::string_view folder) {
        std::vector<Asset> assets;
        for (const std::string& key : ContentLibrary::Current().Keys(folder)) {
            if (dynamic_cast<T*>(Asset<DataAsset>(key).Get())) assets.emplace_back(key);
        }
        return assets;
    }

    /// Null for an empty handle. Throws, naming the file, if that is malformed. Valid for as long as any handle lives.
    T* Get() const {
        using Type = typename Stored<T>::Type;
        if (!slot) return nullptr;
        const Loader load = [](const AssetFile& file) -> std::shared_ptr<void> { return Type::Load(file); };
        auto* value = static_cast<Type*>(Resolve(typeid(Type), load));
        if constexpr (std::is_same_v<Type, T>) {
            return value;
        } else {
            T* derived = dynamic_cast<T*>(value);
            if (!derived) ThrowWrongType();
            return derived;
        }
    }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!slot) ThrowEmpty();
        return *Get();
    }

private:
    /// All data assets are loaded alike, so that handles to a base and to a derived class share one.
    template <class U>
    struct Stored {
        using Type = std::conditional_t<std::is_base_of_v<DataAsset, U>, DataAsset, std::remove_const_t<U>>;
    };
};

template <class T>
struct FieldCodec<Asset<T>> {
    static void Read(Asset<T>& asset, const Json& json, const FieldContext&) {
        asset = json.IsNull() ? Asset<T>() : Asset<T>(json.AsString());
    }
    static Json Write(const Asset<T>& asset) { return asset ? Json(asset.Key()) : Json(); }
};

}  // namespace Torvane::Engine
