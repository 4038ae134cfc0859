/*
 * Ties the fields of the input settings to their names in the data and turns lists of key names
 * into bit sets.
 */
#include "engine/input/InputBindings.h"

namespace Torvane::Engine {

void FieldCodec<KeySet>::Read(KeySet& keys, const Json& json, const FieldContext&) {
    // The list replaces earlier contents; an empty one leaves no keys, and repeated names change
    // nothing.
    keys.reset();
    for (const Json& name : json.Items()) {
        const std::optional<Key> key = ParseKey(name.AsString());
        if (!key) Fail("unknown key \"{}\"", name.AsString());
        keys.set(static_cast<std::size_t>(*key));
    }
}

void InputBindings::Axis::Describe(Fields<Axis>& fields) {
    fields("positive", &Axis::positive);
    fields("negative", &Axis::negative);
    fields("mouse", &Axis::mouse);
}

void InputBindings::Describe(Fields<InputBindings>& fields) {
    fields("buttons", &InputBindings::buttons);
    fields("axes", &InputBindings::axes);
}

}  // namespace Torvane::Engine
