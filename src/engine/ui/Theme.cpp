/*
 * Holds the named colours, styles and icons that elements look up, and reads the fields that refer
 * to them. Once the theme's own fields are in, OnLoaded turns the JSON of the styles into Style
 * objects, which can build on one another and use the palette. The codecs at the end resolve names
 * against the current theme while a field is being read. A name that is not found fails instead of
 * giving a default.
 */
#include "engine/ui/Theme.h"

#include "engine/ui/RectTransform.h"

namespace Torvane::Engine {
namespace {

template <class T>
const T& Named(const StringMap<T>& table, std::string_view name, std::string_view kind) {
    const auto found = table.find(name);
    // A missing style "big" gives: the theme has no style "big".
    if (found == table.end()) Fail("the theme has no {} \"{}\"", kind, name);
    return found->second;
}

// Pairs JSON names with members, so that ReadStyle treats these colours alike. A new colour in
// Style needs an entry here before a theme can set it.
constexpr std::pair<std::string_view, Color Style::*> kStyleColors[]{
    {"fill", &Style::fill},     {"fillEnd", &Style::fillEnd}, {"hover", &Style::hover},   {"pressed", &Style::pressed},
    {"border", &Style::border}, {"ink", &Style::ink},         {"accent", &Style::accent}, {"outline", &Style::outline},
};

}  // namespace

template <>
struct FieldCodec<Icon> {
    static void Read(Icon& icon, const Json& json, const FieldContext&) { icon = Icon(json); }
};

EnumNames<Typeface> NamesOf(Typeface) {
    return {{"regular", Typeface::Regular}, {"medium", Typeface::Medium}, {"display", Typeface::Display}};
}

void IconSet::Describe(Fields<IconSet>& fields) { fields("icons", &IconSet::icons); }

void Theme::Describe(Fields<Theme>& fields) {
    fields("colors", &Theme::colors);
    // Kept as JSON at first, since reading a style needs the palette and the styles before it.
    fields("styles", &Theme::styleSources);
    fields("icons", &Theme::iconSet);
}

const Theme& Theme::Current() {
    auto& held = Runtime::Current().Service<Asset<Theme>>();
    // The handle belongs to the runtime and is empty until the first call, which loads the theme.
    if (!held) held = Asset<Theme>("UI/Theme");
    return *held;
}

void Theme::OnLoaded() {
    // A style enters the map only after it has been read, and "like" searches that map, so a base
    // has to come before the styles that build on it.
    for (const auto& [name, source] : styleSources.Members()) styles.emplace(name, ReadStyle(source));
}

Style Theme::ReadStyle(const Json& source) const {
    // The base is copied whole and then overwritten member by member: on a base with radius 4 and
    // height 30, a source with only radius 8 gives 8 and 30.
    Style style = source.Has("like") ? GetStyle(source["like"].AsString()) : Style{};
    for (const auto& [name, value] : source.Members()) {
        // Tells whether the name matched, so the chain below stops at the first match and reaches
        // Fail only if nothing took the member.
        const auto read = [&name = name, &value = value](std::string_view wanted, auto& member) {
            if (name == wanted) FromJson(value, member, {});
            return name == wanted;
        };
        const auto color =
            std::ranges::find_if(kStyleColors, [&name = name](auto& entry) { return entry.first == name; });
        if (color != std::end(kStyleColors)) {
            style.*color->second = GetColor(value.AsString());
        } else if (!(name == "like" || read("gradient", style.gradient) || read("borderWidth", style.borderWidth) ||
                     read("radius", style.radius) || read("height", style.height) || read("iconSize", style.iconSize) ||
                     read("padding", style.padding) || read("align", style.align) || read("face", style.font.face) ||
                     read("size", style.font.size) || read("tracking", style.font.tracking) ||
                     read("capitals", style.font.capitals))) {
            Fail("a style has no \"{}\"", name);
        }
    }
    return style;
}

Color Theme::GetColor(std::string_view name) const {
    // A colour that can be parsed as written wins over a palette entry of the same name.
    const std::optional<Color> written = Color::Parse(name);
    return written ? *written : Named(colors, name, "colour");
}

const Style& Theme::GetStyle(std::string_view name) const { return Named(styles, name, "style"); }

const Icon& Theme::GetIcon(std::string_view name) const { return Named(iconSet->icons, name, "icon"); }

void FieldCodec<Themed<Style>>::Read(Themed<Style>& style, const Json& json, const FieldContext&) {
    // Points into the theme's own map, so the field shares the style instead of copying it.
    style.value = &Theme::Current().GetStyle(json.AsString());
}

void FieldCodec<Themed<Icon>>::Read(Themed<Icon>& icon, const Json& json, const FieldContext&) {
    icon.value = &Theme::Current().GetIcon(json.AsString());
}

void FieldCodec<ThemeColor>::Read(ThemeColor& color, const Json& json, const FieldContext&) {
    color.value = Theme::Current().GetColor(json.AsString());
}

}  // namespace Torvane::Engine
