#pragma once

#include <bitset>

#include "engine/base/Strings.h"
#include "engine/content/Asset.h"
#include "engine/input/Key.h"

namespace Torvane::Engine {

/// Authored as a list of key names.
using KeySet = std::bitset<kKeyCount>;

template <>
struct FieldCodec<KeySet> {
    static void Read(KeySet& keys, const Json& json, const FieldContext& context);
};

/// Which keys stand behind the named buttons and axes: the data asset "Settings/Input".
class InputBindings final : public DataAsset {
public:
    struct Axis {
        static void Describe(Fields<Axis>& fields);

        KeySet positive, negative;
        Vector2 mouse{};  ///< What a pixel of mouse motion to the right, and one downwards, adds.
    };

    static void Describe(Fields<InputBindings>& fields);

    StringMap<KeySet> buttons;
    StringMap<Axis> axes;
};

}  // namespace Torvane::Engine
