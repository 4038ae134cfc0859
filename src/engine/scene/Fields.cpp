/*
 * Turns JSON into typed fields and back, and walks type-erased field tables to load, write and
 * clone records. A table calls each field's functions at the address that In works out; plain
 * types end in the ReadPlain and WritePlain overloads, while references are resolved by
 * FindReferenced, searching outwards from the context's holder. For a clone, Copy has to run
 * before Remap, which redirects the references that were copied.
 */
#include "engine/scene/Fields.h"

#include "engine/base/Strings.h"
#include "engine/scene/Scene.h"

namespace Torvane::Engine {
namespace {

float ReadFloat(const Json& json) {
    // A value such as 1e39 fits a double but lies beyond float's range, so an infinite result is
    // refused here.
    if (!std::isfinite(json.AsFloat())) Fail("{} is out of range", json.AsDouble());
    return json.AsFloat();
}

void ReadPlain(bool& value, const Json& json) { value = json.AsBool(); }
void ReadPlain(float& value, const Json& json) { value = ReadFloat(json); }
void ReadPlain(double& value, const Json& json) { value = json.AsDouble(); }
void ReadPlain(std::string& value, const Json& json) { value = json.AsString(); }
void ReadPlain(Json& value, const Json& json) { value = json; }

template <int Size>
void ReadPlain(glm::vec<Size, float>& value, const Json& json) {
    // A single number fills every axis: for a Vector3, 2 gives (2, 2, 2), while [1, 2] fails.
    if (!json.IsNumber() && json.Items().size() != Size)
        Fail("expected {} numbers, found {}", Size, json.Items().size());
    for (int i = 0; i < Size; ++i) value[i] = ReadFloat(json.IsNumber() ? json : json.At(i));
}

void ReadPlain(Quaternion& value, const Json& json) { value = Euler(FromJson<Vector3>(json)); }

void ReadPlain(Color& value, const Json& json) {
    if (json.IsString()) {
        const std::optional<Color> parsed = Color::Parse(json.AsString());
        if (!parsed) Fail("\"{}\" is not a colour", json.AsString());
        value = *parsed;
    } else {
        // A list of three numbers is opaque; entries after the fourth are ignored.
        const float alpha = json.Items().size() > 3 ? ReadFloat(json.At(3)) : 1;
        value = {ReadFloat(json.At(0)), ReadFloat(json.At(1)), ReadFloat(json.At(2)), alpha};
    }
}

void ReadPlain(LayerMask& value, const Json& json) {
    // Starting from an empty mask, the names add up, and an empty list selects no layer.
    value = {};
    for (const Json& name : json.Items()) value = value | LayerMask::Named({name.AsString()});
}

Json WritePlain(const Json& value) { return value; }
Json WritePlain(Color value) { return value.ToHex(); }

template <int Size>
Json WritePlain(glm::vec<Size, float> value) {
    Json json;
    for (int i = 0; i < Size; ++i) json.Add(value[i]);
    return json;
}

Json WritePlain(Quaternion value) { return WritePlain(EulerAngles(value)); }

Json WritePlain(LayerMask value) {
    Json names = Json::Array();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        // Masks are authored by name, so a layer without one is left out.
        const std::string& name = Layers::Current().NameOf(layer);
        if (value.Contains(layer) && !name.empty()) names.Add(name);
    }
    return names;
}

using Fits = bool (*)(Object&);

// Prefers the object itself, then its transform, then the first component that fits. Null passes
// through, so a failed Find can be handed in directly.
Object* FittingPartOf(GameObject* object, Fits fits) {
    if (!object || fits(*object)) return object;
    if (fits(object->GetTransform())) return &object->GetTransform();
    for (const auto& component : object->Components()) {
        if (fits(*component)) return component.get();
    }
    return nullptr;
}

/// Breadth first, so that the nearest of several objects of one name wins.
Object* SearchBelow(std::vector<GameObject*> queue, std::string_view path, Fits fits) {
    const std::string_view first = path.substr(0, path.find('/'));
    // "Pivot/Item Holder" splits into "Pivot" and "Item Holder". For plain "Pivot" the start would
    // be 6, past the end, where substr throws; the minimum makes it 5 and the rest empty.
    const std::string_view rest = path.substr(std::min(path.size(), first.size() + 1));
    // Goes by index because the loop appends to the queue, which would invalidate iterators.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        GameObject& object = *queue[i];
        if (object.Name() == first) {
            // A matching name alone does not end the search: if the rest of the path or the kind
            // does not fit, it goes on to other objects.
            if (Object* found = FittingPartOf(object.Find(rest).Get(), fits)) return found;
        }
        for (const auto& child : object.Children()) queue.push_back(child.get());
    }
    return nullptr;
}

// A path with a leading dot is resolved from the holder alone, without widening. Otherwise each
// ancestor's whole subtree is tried in turn, so a match under a close ancestor beats one further
// out.
Object* Search(GameObject& holder, std::string_view path, Fits fits) {
    if (path.starts_with('.')) return FittingPartOf(holder.Find(path).Get(), fits);
    for (GameObject* scope = &holder; scope; scope = scope->Parent().Get()) {
        if (Object* found = SearchBelow({scope}, path, fits)) return found;
    }
    if (!holder.GetScene()) return nullptr;
    std::vector<GameObject*> roots;
    // All roots share one queue, so a shallow match under a later root beats a deep one under the
    // first.
    for (const auto& root : holder.GetScene()->Roots()) roots.push_back(root.get());
    return SearchBelow(std::move(roots), path, fits);
}

}  // namespace

template <PlainValue V>
void FieldCodec<V>::Read(V& value, const Json& json, const FieldContext&) {
    ReadPlain(value, json);
}

template <PlainValue V>
Json FieldCodec<V>::Write(const V& value) {
    return WritePlain(value);
}

// Read and Write are defined in this source file, so each plain type needs its instantiation here;
// without it, other files that use the codec would not link.
template struct FieldCodec<bool>;
template struct FieldCodec<float>;
template struct FieldCodec<double>;
template struct FieldCodec<std::string>;
template struct FieldCodec<Json>;
template struct FieldCodec<Vector2>;
template struct FieldCodec<Vector3>;
template struct FieldCodec<Vector4>;
template struct FieldCodec<Quaternion>;
template struct FieldCodec<Color>;
template struct FieldCodec<LayerMask>;

Object* FindReferenced(const Json& path, const FieldContext& context, Fits fits) {
    // Null is an authored empty reference, whereas a path that finds nothing, or has no holder to
    // start from, is an error.
    if (path.IsNull()) return nullptr;
    Object* found = context.holder ? Search(*context.holder, path.AsString(), fits) : nullptr;
    if (!found) Fail("no object \"{}\" of the right kind", path.AsString());
    return found;
}

void* FieldTable::Field::In(const void* record) const {
    void* base = const_cast<void*>(record);
    // Each cast expects the type that the previous one produced, so they run from the record's
    // class towards the declaring base. The offset counts from that base, not from the record.
    for (const Upcast upcast : path) base = upcast(base);
    return static_cast<char*>(base) + offset;
}

void FieldTable::AddField(std::string_view name, std::ptrdiff_t offset, const ValueType& type) {
    fields.push_back({std::string(name), {}, offset, &type});
}

void FieldTable::AddBase(const FieldTable& base, Upcast upcast) {
    for (Field field : base.fields) {
        // The new cast goes in front: if the base's entry already leads from Middle to Bottom, the
        // step from the record to Middle must come before it.
        field.path.insert(field.path.begin(), upcast);
        fields.push_back(std::move(field));
    }
}

// Fields that the JSON does not mention keep their values. When one fails, those read before it
// stay overwritten.
void FieldTable::Read(void* record, const Json& json, const FieldContext& context, std::string_view ignored) const {
    for (const auto& [name, value] : json.Members()) {
        const auto field = std::ranges::find(fields, name, &Field::name);
        if (field == fields.end() && context.strict && name != ignored) Fail("unknown field \"{}\"", name);
        // In strict mode a null still reaches the field's codec, where it can clear an optional or
        // a reference.
        if (field == fields.end() || (value.IsNull() && !context.strict)) continue;
        WithErrorContext(name, [&, &value = value] { field->type->read(field->In(record), value, context); });
    }
}

Json FieldTable::Write(const void* record) const {
    Json json = Json::Object();
    for (const Field& field : fields) json.Set(field.name, field.type->write(field.In(record)));
    return json;
}

// Copied references still point to the originals' objects until Remap has run.
void FieldTable::Copy(void* record, const void* original) const {
    for (const Field& field : fields) field.type->copy(field.In(record), field.In(original));
}

// References to objects that are not in `clones`, such as ones outside the cloned tree, stay as
// they are.
void FieldTable::Remap(void* record, const CloneMap& clones) const {
    for (const Field& field : fields) field.type->remap(field.In(record), clones);
}

}  // namespace Torvane::Engine
