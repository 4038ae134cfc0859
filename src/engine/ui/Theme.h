#pragma once

#include "engine/base/Strings.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Style.h"
#include "engine/ui/paint/Icon.h"

namespace Torvane::Engine {

/// The colours, styles and icons that every screen shares, from "UI/Theme" and "UI/Icons". An unknown name throws.
class Theme {
public:
    static const Theme& Current();

    Theme();

    /// A name of the palette or "#rrggbb[aa]".
    Color GetColor(std::string_view name) const;
    const Style& GetStyle(std::string_view name) const;
    const Icon& GetIcon(std::string_view name) const;

private:
    Style ReadStyle(const Json& source) const;

    StringMap<Color> colors;
    StringMap<Style> styles;
    StringMap<Icon> icons;
};

/// Fields that name something in the theme. They are looked up as the content loads, so a wrong name fails the load.
template <class T>
struct Themed {
    const T* value = nullptr;
};

struct ThemeColor {
    std::optional<Color> value;
};

template <>
struct FieldCodec<Themed<Style>> {
    static void Read(Themed<Style>& style, const Json& json, const FieldContext& context);
};

template <>
struct FieldCodec<Themed<Icon>> {
    static void Read(Themed<Icon>& icon, const Json& json, const FieldContext& context);
};

template <>
struct FieldCodec<ThemeColor> {
    static void Read(ThemeColor& color, const Json& json, const FieldContext& context);
};

}  // namespace Torvane::Engine
