#pragma once

#include "engine/content/Asset.h"
#include "engine/ui/Element.h"
#include "engine/ui/Theme.h"

namespace Torvane::Engine {

/// A panel in a style of the theme, an icon or a picture; the last two turn with the transform's roll.
class Image final : public Element {
public:
    enum class Fit { Contain, Cover, Stretch };

    static void Describe(Fields<Image>& fields);

    /// Shown in place of the icon. An empty one shows nothing.
    void SetSprite(Asset<Texture> picture) { sprite = std::move(picture); }
    void SetStyle(std::string_view name) { style.value = &Theme::Current().GetStyle(name); }
    /// Multiplies whatever it shows.
    void SetColor(Color value) { color.value = value; }
    Color GetColor() const { return color.value.value_or(kWhite); }

    Insets Padding() override { return style.value ? style.value->padding : Insets{}; }
    Depth GetDepth() const override { return Depth::Background; }
    void Paint(Painter& painter, const Room& room) override;
    bool CatchesPointer() const override { return catchesPointer; }

    bool catchesPointer = true;

private:
    void PaintSprite(Painter& painter, Area area, float degrees) const;

    Themed<Style> style;
    Themed<Icon> icon;
    Asset<Texture> sprite;
    ThemeColor color;
    Fit fit = Fit::Contain;
    bool silhouette = false;  ///< Only the shape of the sprite shows, in one colour.
    float spin = 0;           ///< Degrees a second, clockwise.
};

EnumNames<Image::Fit> NamesOf(Image::Fit);

}  // namespace Torvane::Engine
