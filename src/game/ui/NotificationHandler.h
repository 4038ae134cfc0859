#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

class Decimal;

/// One entry of a context menu.
struct Context {
    std::string name;
    std::function<void()> action;  ///< May be empty.
};

/// The application's toasts and small dialogs. Texts are ready to show, and are shown literally.
///
/// Toasts survive a change of scene; dialogs go with theirs. A dialog whose callbacks reach into an object names that
/// object as its `opener`, and closes unanswered when the opener is gone.
class NotificationHandler final : public Engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr float kToastSeconds = 5;

    static Ref<NotificationHandler> GetInstance() { return Engine::Singleton<NotificationHandler>(); }

    void Awake() override;

    void DisplayText(std::string_view text, float lifeTime = kToastSeconds);
    /// The term's translation.
    void DisplayTerm(std::string_view term, float lifeTime = kToastSeconds);
    /// For text of our own with colour tags.
    void DisplayMarkup(std::string_view text, float lifeTime = kToastSeconds);

    void SpawnConfirm(const Engine::Object& opener, std::string_view title, std::string_view desc, Action action,
                      Action onCancel = {});
    void SpawnConfirm(std::string_view title, std::string_view desc, Action action, Action onCancel = {});
    /// Asks for an amount from 1 to `maxValue`.
    void SpawnConfirmSlider(const Engine::Object& opener, std::string_view title, std::uint8_t maxValue,
                            std::function<void(std::uint8_t)> action);
    /// Asks for the price of a market offer.
    void SpawnSale(const Engine::Object& opener, std::string_view desc, std::function<void(const Decimal&)> action);
    /// Adds an entry that only closes the menu. Returns the menu, or nothing for an empty list.
    Ref<GameObject> SpawnContext(const Engine::Object& opener, std::vector<Context> contexts);
    Ref<GameObject> SpawnContext(std::vector<Context> contexts);

private:
    Ref<Transform> notificationSpawnParent;
};

}  // namespace Torvane
