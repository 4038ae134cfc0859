#pragma once

#include "engine/base/Strings.h"
#include "engine/content/Asset.h"
#include "engine/ui/Style.h"
#include "engine/ui/paint/Icon.h"

namespace Torvane::Engine {

class IconSet final : public DataAsset {
public:
    static void Describe(Fields<IconSet>& fields);

    StringMap<Icon> icons;
};

/// The colours, styles and icons that every screen shares: "UI/Theme". Asking for an unknown name throws.
class Theme final : public DataAsset {
public:
    static void Describe(Fields<Theme>& fields);
    /// It and all that it returns last as long as the runtime.
    static const Theme& Current();

    /// A name of the palette or "#rrggbb[aa]".
    Color GetColor(std::string_view name) const;
    const Style& GetStyle(std::string_view name) const;
    const Icon& GetIcon(std::string_view name) const;

private:
    void OnLoaded() override;
    Style ReadStyle(const Json& source) const;

    StringMap<Color> colors;
    Json styleSources;
    StringMap<Style> styles;
    Asset<IconSet> iconSet;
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
