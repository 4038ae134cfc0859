#include "game/ui/Widgets.h"

#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/core/content/AssetsManager.h"

namespace Torvane {

Ref<GameObject> SpawnUI(std::string_view path, Ref<Transform> parent) {
    const Asset<Template> original = AssetsManager::GetInstance()->GetObjectPoolItem(path);
    return original ? &Instantiate(original, std::move(parent)) : nullptr;
}

void SetLabel(const GameObject& root, std::string_view name, std::string_view value) {
    if (const auto text = Bind<Engine::Text>(root, name)) text->SetLiteral(value);
}

void DestroyChildren(const GameObject& parent) {
    for (const auto& child : parent.Children()) Destroy(*child);
}

void SpawnPlaceholder(Transform& list) {
    GameObject& placeholder = *SpawnUI("UI/Empty", list);
    placeholder.GetComponent<Engine::Image>()->SetEnabled(false);
    Engine::RectTransform& rect = Engine::RectTransform::Of(placeholder);
    rect.floating = true;
    rect.anchor.axes[1] = Engine::Align::Center;
}

void ClearList(const Transform& list) {
    DestroyChildren(list.GetGameObject());
    list.GetGameObject().GetComponent<Engine::ScrollView>()->SetPosition(0);
}

std::string RedIf(bool alarming, std::int64_t value) {
    return alarming ? fmt::format("<color=red>{}</color>", value) : std::to_string(value);
}

std::string FormatDuration(double seconds, int decimals) {
    constexpr double kHour = 3600;
    const long total = seconds > 0 && std::isfinite(seconds) ? std::lround(std::fmod(seconds, kHour) * 1000) : 0;
    const std::string fraction = fmt::format("{:03}", total % 1000).substr(0, decimals);
    return fmt::format("{:02}:{:02}.{}", total / 60'000 % 60, total / 1000 % 60, fraction);
}

}  // namespace Torvane
