#pragma once

#include <array>
#include <bit>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/Curve.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

namespace Torvane::Engine {

class GameObject;

struct FieldContext {
    /// Authored content is strict: a member that names no field is an error. A peer's JSON may have more than we know,
    /// and its nulls leave fields as they are.
    bool strict = true;
    GameObject* holder = nullptr;  ///< Where the search for a referenced object starts.
};

/// Originals and their copies, while a tree of objects is cloned.
using CloneMap = std::unordered_map<const Object*, Object*>;

/// How a field of type `V` is authored. To add a type, specialise it with
/// `static void Read(V&, const Json&, const FieldContext&)` and, if it can be written, `static Json Write(const V&)`.
/// One that holds references also has `static void Remap(V&, const CloneMap&)`.
template <class V>
struct FieldCodec;

/// Gives an enum names in content: declare `Engine::EnumNames<Shape> NamesOf(Shape)` beside it. Others are numbers.
template <class Enum>
using EnumNames = std::vector<std::pair<std::string_view, Enum>>;

/// The fields of one type, with the types erased.
class FieldTable {
public:
    /// Members named in `ignored` are the caller's own.
    void Read(void* record, const Json& json, const FieldContext& context, std::string_view ignored = {}) const;
    Json Write(const void* record) const;
    void Copy(void* record, const void* original) const;
    void Remap(void* record, const CloneMap& clones) const;

protected:
    struct ValueType {
        void (*read)(void*, const Json&, const FieldContext&);
        Json (*write)(const void*);
        void (*copy)(void*, const void*);
        void (*remap)(void*, const CloneMap&);
    };
    using Upcast = void* (*)(void*);

    void AddField(std::string_view name, std::ptrdiff_t offset, const ValueType& type);
    void AddBase(const FieldTable& base, Upcast upcast);

private:
    struct Field {
        void* In(const void* record) const;

        std::string name;
        std::vector<Upcast> path;  ///< From the record to the base class that declares the field.
        std::ptrdiff_t offset;
        const ValueType* type;
    };

    std::vector<Field> fields;
};

template <class T>
const FieldTable& FieldsOf();

template <class V>
Json WriteValue(const V& value) {
    if constexpr (requires { FieldCodec<V>::Write(value); }) {
        return FieldCodec<V>::Write(value);
    } else {
        throw Error("this kind of field has no JSON form");
    }
}

template <class V>
void RemapValue(V& value, const CloneMap& clones) {
    if constexpr (requires { FieldCodec<V>::Remap(value, clones); }) FieldCodec<V>::Remap(value, clones);
}

/// Collects what `static void T::Describe(Fields<T>&)` declares. Loading, cloning and the JSON form come from that.
/// The type that a Ref field points to must be complete there, so Describe usually lies in the source file.
template <class T>
class Fields : public FieldTable {
public:
    template <class V, class Owner>
    void operator()(std::string_view name, V Owner::* member) {
        // In the Itanium ABI a pointer to a data member is its offset.
        AddField(name, std::bit_cast<std::ptrdiff_t>(static_cast<V T::*>(member)), kType<V>);
    }

    /// Takes over the fields of a base class. A class without a Describe of its own does so by itself.
    template <class Base>
    void Inherit() {
        AddBase(FieldsOf<Base>(), [](void* record) -> void* { return static_cast<Base*>(static_cast<T*>(record)); });
    }

private:
    template <class V>
    static constexpr ValueType kType{
        [](void* value, const Json& json, const FieldContext& context) {
            FieldCodec<V>::Read(*static_cast<V*>(value), json, context);
        },
        [](const void* value) { return WriteValue(*static_cast<const V*>(value)); },
        [](void* value, const void* original) { *static_cast<V*>(value) = *static_cast<const V*>(original); },
        [](void* value, const CloneMap& clones) { RemapValue(*static_cast<V*>(value), clones); }};
};

template <class T, class Describer>
void RunDescribe(Fields<T>& fields, void (*describe)(Fields<Describer>&)) {
    if constexpr (std::is_same_v<T, Describer>) {
        describe(fields);
    } else {
        fields.template Inherit<Describer>();
    }
}

template <class T>
concept Described = requires { &T::Describe; };

template <class T>
const FieldTable& FieldsOf() {
    static const Fields<T> table = [] {
        Fields<T> fields;
        if constexpr (Described<T>) RunDescribe(fields, &T::Describe);
        return fields;
    }();
    return table;
}

/// The JSON form of a record, a list of them or any other value that can be a field.
template <class V>
Json ToJson(const V& value) {
    return WriteValue(value);
}

/// Overwrites the fields that `json` has. Throws an Error that names the field if one has the wrong kind.
template <class V>
void FromJson(const Json& json, V& value, const FieldContext& context = {.strict = false}) {
    FieldCodec<V>::Read(value, json, context);
}

template <class V>
V FromJson(const Json& json, const FieldContext& context = {.strict = false}) {
    V value{};
    FromJson(json, value, context);
    return value;
}

/// The nearest object that `path` names, seen from the context's holder, or its first component, that `fits`.
Object* FindReferenced(const Json& path, const FieldContext& context, bool (*fits)(Object&));

template <class V>
concept PlainValue = std::is_same_v<V, bool> || std::is_same_v<V, float> || std::is_same_v<V, double> ||
                     std::is_same_v<V, std::string> || std::is_same_v<V, Json> || std::is_same_v<V, Vector2> ||
                     std::is_same_v<V, Vector3> || std::is_same_v<V, Vector4> || std::is_same_v<V, Quaternion> ||
                     std::is_same_v<V, Color> || std::is_same_v<V, LayerMask>;

/// Vectors are lists, or one number for all axes; rotations are Euler degrees; colours are "#rrggbb[aa]" or lists.
template <PlainValue V>
struct FieldCodec<V> {
    static void Read(V& value, const Json& json, const FieldContext& context);
    static Json Write(const V& value);
};

template <std::integral V>
    requires(!PlainValue<V>)
struct FieldCodec<V> {
    static void Read(V& value, const Json& json, const FieldContext&) {
        if (!std::in_range<V>(json.AsInt64())) Fail("{} is out of range", json.AsInt64());
        value = static_cast<V>(json.AsInt64());
    }
    static Json Write(V value) { return value; }
};

template <class V>
    requires std::is_enum_v<V>
struct FieldCodec<V> {
    static void Read(V& value, const Json& json, const FieldContext& context) {
        if constexpr (requires { NamesOf(value); }) {
            if (json.IsString()) {
                for (const auto& [name, named] : NamesOf(value)) {
                    if (name == json.AsString()) return void(value = named);
                }
                Fail("unknown value \"{}\"", json.AsString());
            }
        }
        value = static_cast<V>(FromJson<std::underlying_type_t<V>>(json, context));
    }
    static Json Write(V value) { return static_cast<std::int64_t>(value); }
};

template <Described V>
struct FieldCodec<V> {
    static void Read(V& value, const Json& json, const FieldContext& context) {
        FieldsOf<V>().Read(&value, json, context);
    }
    static Json Write(const V& value) { return FieldsOf<V>().Write(&value); }
    static void Remap(V& value, const CloneMap& clones) { FieldsOf<V>().Remap(&value, clones); }
};

template <class List>
struct ListCodec {
    static Json Write(const List& list) {
        Json json = Json::Array();
        for (const auto& item : list) json.Add(WriteValue(item));
        return json;
    }
    static void Remap(List& list, const CloneMap& clones) {
        for (auto& item : list) RemapValue(item, clones);
    }
};

template <class V>
struct FieldCodec<std::vector<V>> : ListCodec<std::vector<V>> {
    static void Read(std::vector<V>& list, const Json& json, const FieldContext& context) {
        list.clear();
        for (const Json& item : json.Items()) FieldCodec<V>::Read(list.emplace_back(), item, context);
    }
};

template <class V, std::size_t Count>
struct FieldCodec<std::array<V, Count>> : ListCodec<std::array<V, Count>> {
    static void Read(std::array<V, Count>& list, const Json& json, const FieldContext& context) {
        if (json.Items().size() != Count) Fail("expected {} entries, found {}", Count, json.Items().size());
        for (std::size_t i = 0; i < Count; ++i) FieldCodec<V>::Read(list[i], json.At(i), context);
    }
};

template <class A, class B>
struct FieldCodec<std::pair<A, B>> {
    static void Read(std::pair<A, B>& pair, const Json& json, const FieldContext& context) {
        FieldCodec<A>::Read(pair.first, json.At(0), context);
        FieldCodec<B>::Read(pair.second, json.At(1), context);
    }
    static Json Write(const std::pair<A, B>& pair) {
        return Json::Array({WriteValue(pair.first), WriteValue(pair.second)});
    }
};

template <class V>
struct FieldCodec<Keyed<V>> {
    static void Read(Keyed<V>& curve, const Json& json, const FieldContext& context) {
        FromJson(json, curve.keys, context);
    }
    static Json Write(const Keyed<V>& curve) { return WriteValue(curve.keys); }
};

template <class V>
struct FieldCodec<std::optional<V>> {
    static void Read(std::optional<V>& value, const Json& json, const FieldContext& context) {
        json.IsNull() ? value.reset() : FieldCodec<V>::Read(value.emplace(), json, context);
    }
    static Json Write(const std::optional<V>& value) { return value ? WriteValue(*value) : Json(); }
    static void Remap(std::optional<V>& value, const CloneMap& clones) {
        if (value) RemapValue(*value, clones);
    }
};

/// Clones share the record.
template <class V>
struct FieldCodec<std::shared_ptr<V>> {
    static void Read(std::shared_ptr<V>& value, const Json& json, const FieldContext& context) {
        value = json.IsNull() ? nullptr : std::make_shared<V>(FromJson<std::remove_const_t<V>>(json, context));
    }
    static Json Write(const std::shared_ptr<V>& value) {
        return value ? WriteValue<std::remove_const_t<V>>(*value) : Json();
    }
};

template <class Map>
    requires std::is_same_v<typename Map::key_type, std::string>
struct FieldCodec<Map> {
    static void Read(Map& map, const Json& json, const FieldContext& context) {
        map.clear();
        for (const auto& [name, value] : json.Members()) FromJson(value, map[name], context);
    }
    static Json Write(const Map& map) {
        Json json = Json::Object();
        for (const auto& [name, value] : map) json.Set(name, WriteValue(value));
        return json;
    }
    static void Remap(Map& map, const CloneMap& clones) {
        for (auto& entry : map) RemapValue(entry.second, clones);
    }
};

/// Authored as a name or a path of names ("Pivot/Item Holder"); "." is the holder itself and ".." its parent. The
/// search covers the holder and its descendants, then widens ancestor by ancestor, and ends with the whole scene.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& ref, const Json& json, const FieldContext& context) {
        const auto fits = [](Object& object) { return dynamic_cast<T*>(&object) != nullptr; };
        ref = dynamic_cast<T*>(FindReferenced(json, context, fits));
    }
    static void Remap(Ref<T>& ref, const CloneMap& clones) {
        if (const auto clone = clones.find(ref.GetObject()); clone != clones.end())
            ref = dynamic_cast<T*>(clone->second);
    }
};

}  // namespace Torvane::Engine
