#include "engine/ui/Dropdown.h"

#include "engine/content/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/paint/Painter.h"

namespace Torvane::Engine {

void Dropdown::Describe(Fields<Dropdown>& fields) {
    fields.Inherit<Control>();
    fields("options", &Dropdown::options);
    fields("value", &Dropdown::value);
}

void Dropdown::SetOptionTerms(std::vector<std::string> terms) {
    options = std::move(terms);
    optionsAreTerms = true;
    SetValue(value);
}

void Dropdown::SetValue(int index) {
    value = options.empty() ? 0 : Clamp(index, 0, static_cast<int>(options.size()) - 1);
    if (const Ref<Text> label = GetComponent<Text>()) {
        if (options.empty()) {
            label->SetLiteral("");
        } else {
            Label(*label, options[value]);
        }
    }
}

void Dropdown::Label(Text& text, const std::string& option) const {
    if (optionsAreTerms) {
        text.SetTerm(option);
    } else {
        text.SetLiteral(option);
    }
}

void Dropdown::Activate() {
    list = Instantiate(Asset<Template>("UI/Widgets/Dropdown List"), GetTransform());
    list->GetComponent<Button>()->OnClicked.Subscribe(*this, [this] { Destroy(list); });
    list->GetComponent<Canvas>()->OnCancel.Subscribe(*this, [this] { Destroy(list); });
    GameObject& panel = *list->FindDeep("Options");
    for (int index = 0; index < static_cast<int>(options.size()); ++index) {
        GameObject& option = Instantiate(Asset<Template>("UI/Widgets/Option"), panel.GetTransform());
        option.SetName(options[index]);
        Label(*option.GetComponent<Text>(), options[index]);
        if (index == value) option.GetComponent<Text>()->SetColor(GetStyle().accent);
        option.GetComponent<Button>()->OnClicked.Subscribe(*this, [this, index] { Choose(index); });
    }
    PlaceList(RectTransform::Of(panel));
}

void Dropdown::PlaceList(RectTransform& panel) const {
    constexpr float kGap = 4;
    UISystem::Current().LayOut();
    const Area own = GetRect().ScreenArea();
    const Vector2 corner = own.min / panel.ScaleFactor();
    const Vector2 size = SizeOf(own) / panel.ScaleFactor();
    const float below = corner.y + size.y + kGap;
    const bool fitsBelow = below + panel.Size().y <= RectTransform::Of(*list).Size().y;
    panel.width = size.x;
    panel.offset = {corner.x, fitsBelow ? below : std::max(0.0f, corner.y - kGap - panel.Size().y)};
}

void Dropdown::Choose(int index) {
    Destroy(list);
    if (index == value) return;
    SetValue(index);
    OnValueChanged.Invoke(value);
}

Insets Dropdown::Padding() { return Control::Padding() + Insets{{}, {GetStyle().iconSize, 0}}; }

void Dropdown::Paint(Painter& painter, const Room& room) {
    PaintBox(painter, room.outer, static_cast<bool>(list));
    const Style& style = GetStyle();
    const Vector2 center{room.inner.max.x + style.iconSize / 2, CenterOf(room.outer).y};
    painter.Symbol(Around(center, Vector2(style.iconSize)), Theme::Current().GetIcon(list ? "up" : "down"), style.ink);
}

}  // namespace Torvane::Engine
