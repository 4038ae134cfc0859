#include "engine/ui/Image.h"

#include "engine/graphics/Texture.h"
#include "engine/ui/paint/Painter.h"

namespace Torvane::Engine {

EnumNames<Image::Fit> NamesOf(Image::Fit) {
    return {{"contain", Image::Fit::Contain}, {"cover", Image::Fit::Cover}, {"stretch", Image::Fit::Stretch}};
}

void Image::Describe(Fields<Image>& fields) {
    fields("style", &Image::style);
    fields("icon", &Image::icon);
    fields("sprite", &Image::sprite);
    fields("color", &Image::color);
    fields("fit", &Image::fit);
    fields("silhouette", &Image::silhouette);
    fields("spin", &Image::spin);
    fields("catchesPointer", &Image::catchesPointer);
}

void Image::Paint(Painter& painter, const Room& room) {
    if (style.value) painter.Panel(room.outer, *style.value, GetColor());
    if (!sprite && !icon.value) return;
    const float degrees = static_cast<float>(std::fmod(spin * Time::Real(), 360)) - GetTransform().LocalEulerAngles().z;
    if (sprite) {
        PaintSprite(painter, fit == Fit::Contain ? room.inner : room.outer, degrees);
    } else {
        painter.Symbol(room.inner, *icon.value, GetColor(), degrees);
    }
}

void Image::PaintSprite(Painter& painter, Area area, float degrees) const {
    const Texture& texture = *sprite;
    const Vector2 pixels(texture.Width(), texture.Height());
    const Vector2 ratio = SizeOf(area) / pixels;
    Area uv = DrawList::kWholeTexture;
    if (fit == Fit::Contain) area = Around(CenterOf(area), pixels * std::min(ratio.x, ratio.y));
    if (silhouette) return painter.Silhouette(area, texture, GetColor());
    if (fit == Fit::Cover) uv = Around(CenterOf(uv), ratio / std::max(ratio.x, ratio.y));
    painter.Picture(area, texture, GetColor(), degrees, uv);
}

}  // namespace Torvane::Engine
