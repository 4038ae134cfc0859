/*
 * Pairs buttons with pages by position, and selects by restyling the buttons and switching the
 * pages on or off.
 */
#include "engine/ui/Tabs.h"

#include "engine/ui/Button.h"

namespace Torvane::Engine {

void Tabs::Describe(Fields<Tabs>& fields) { fields("pages", &Tabs::pages); }

void Tabs::Awake() {
    std::size_t index = 0;
    for (const Ref<Button>& button : GetComponentsInChildren<Button>(true)) {
        // The capture copies the index, which fixes this button's page while the counter runs on.
        button->OnClicked.Subscribe(*this, [this, page = index++] { Select(page); });
    }
    Select(0);
}

void Tabs::Select(std::size_t index) {
    const auto buttons = GetComponentsInChildren<Button>(true);
    // Stops at the shorter list, so a surplus button or page is left as it was.
    for (std::size_t i = 0; i < std::min(buttons.size(), pages->Children().size()); ++i) {
        buttons[i]->SetStyle(i == index ? "tabSelected" : "tab");
        pages->Children()[i]->SetActive(i == index);
    }
}

}  // namespace Torvane::Engine
