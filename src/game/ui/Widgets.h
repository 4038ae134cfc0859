#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Prelude.h"

namespace Torvane {

/// Makes a screen, a dialog or a list entry from the template at `path`, under `parent` or at the top of the scene. A
/// missing template is logged and gives an empty handle.
Ref<GameObject> SpawnUI(std::string_view path, Ref<Transform> parent = {});

/// The `T` of the descendant of that name; `T` may be GameObject. A missing one is logged and gives an empty handle.
template <class T>
Ref<T> Bind(const GameObject& root, std::string_view name) {
    Ref<T> found;
    const Ref<GameObject> object = root.FindDeep(name);
    if constexpr (std::is_same_v<T, GameObject>) {
        found = object;
    } else if (object) {
        found = object->GetComponent<T>();
    }
    if (!found) Log::Error("failed to bind \"{}\" of \"{}\"", name, root.Name());
    return found;
}

/// Has the button of that name, below the owner's object, call `action`: a function or a method of the owner.
template <class Owner, class Action>
Ref<Engine::Button> BindClick(Owner& owner, std::string_view name, Action action) {
    const auto button = Bind<Engine::Button>(owner.GetGameObject(), name);
    if (button) button->OnClicked.Subscribe(owner, std::move(action));
    return button;
}

/// Shows `value` literally in the text of that name.
void SetLabel(const GameObject& root, std::string_view name, std::string_view value);
void DestroyChildren(const GameObject& parent);
/// Fills a list that has nothing to show.
void SpawnPlaceholder(Transform& list);
/// Empties a scrolling list and goes back to its top.
void ClearList(const Transform& list);
/// `value` as markup, in red if it is `alarming`.
std::string RedIf(bool alarming, std::int64_t value);
/// "01:23.250": minutes, seconds and up to three `decimals`. Whole hours are left out.
std::string FormatDuration(double seconds, int decimals = 3);

}  // namespace Torvane
