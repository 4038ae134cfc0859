#include "game/ui/NotificationHandler.h"

#include "engine/content/Localisation.h"
#include "game/ui/account/UISale.h"
#include "game/ui/dialogs/Dialogs.h"

namespace Torvane {
namespace {

template <class Dialog>
Ref<Dialog> SpawnDialog(const Engine::Object& opener, std::string_view path) {
    const Ref<GameObject> object = SpawnUI(path);
    if (!object) return {};
    const auto dialog = object->GetComponent<Dialog>();
    dialog->SetOpener(opener);
    return dialog;
}

}  // namespace

void NotificationHandler::Awake() {
    if (!Engine::ClaimLastingSingleton(*this)) return;
    notificationSpawnParent = GetTransform().Find("Notifications Parent");
    if (!notificationSpawnParent) Log::Error("not found notifications parent transform");
}

void NotificationHandler::DisplayText(std::string_view text, float lifeTime) {
    DisplayMarkup(Engine::Text::Escape(text), lifeTime);
}

void NotificationHandler::DisplayTerm(std::string_view term, float lifeTime) {
    DisplayText(Engine::Translate(term), lifeTime);
}

void NotificationHandler::DisplayMarkup(std::string_view text, float lifeTime) {
    const Ref<GameObject> toast = SpawnUI("UI/Item Notification", notificationSpawnParent);
    if (!toast) return;
    toast->GetComponentInChildren<Engine::Text>()->SetText(text);
    Destroy(toast, lifeTime);
}

void NotificationHandler::SpawnConfirm(const Engine::Object& opener, std::string_view title, std::string_view desc,
                                       Action action, Action onCancel) {
    if (const auto dialog = SpawnDialog<UIConfirmation>(opener, "UI/Confirm")) {
        dialog->SetTarget(title, desc, std::move(action), std::move(onCancel));
    }
}

void NotificationHandler::SpawnConfirm(std::string_view title, std::string_view desc, Action action, Action onCancel) {
    SpawnConfirm(*this, title, desc, std::move(action), std::move(onCancel));
}

void NotificationHandler::SpawnConfirmSlider(const Engine::Object& opener, std::string_view title,
                                             std::uint8_t maxValue, std::function<void(std::uint8_t)> action) {
    if (const auto dialog = SpawnDialog<UIConfirmationSlider>(opener, "UI/Confirm Slider")) {
        dialog->SetTarget(title, maxValue, std::move(action));
    }
}

void NotificationHandler::SpawnSale(const Engine::Object& opener, std::string_view desc,
                                    std::function<void(const Decimal&)> action) {
    if (const auto dialog = SpawnDialog<UISale>(opener, "UI/Sale")) dialog->SetTarget(desc, std::move(action));
}

Ref<GameObject> NotificationHandler::SpawnContext(const Engine::Object& opener, std::vector<Context> contexts) {
    const auto menu = contexts.empty() ? nullptr : SpawnDialog<UIContext>(opener, "UI/Context/Context");
    if (!menu) return {};
    contexts.push_back({Engine::Translate("CLOSE")});
    for (Context& context : contexts) menu->Add(std::move(context));
    return menu->GetGameObject();
}

Ref<GameObject> NotificationHandler::SpawnContext(std::vector<Context> contexts) {
    return SpawnContext(*this, std::move(contexts));
}

}  // namespace Torvane
