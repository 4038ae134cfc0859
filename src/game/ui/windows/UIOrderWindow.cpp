/*
 * Spawns the clickable entries of an order window and ties each one to its chat command.
 */
#include "game/ui/windows/UIOrderWindow.h"

#include "game/ui/MatchConnection.h"

namespace Torvane {

void UIOrderWindow::Describe(Fields<UIOrderWindow>& fields) {
    fields.Inherit<UIScreen>();
    fields("spawn", &UIOrderWindow::spawn);
}

GameObject& UIOrderWindow::AddEntry(std::string_view path, std::string command) {
    const Ref<GameObject> entry = SpawnUI(path, spawn);
    if (!entry) Engine::Fail("Failed to load item prefab. Aborting update.");
    // The handler owns its command, since it runs long after AddEntry has returned. Sending comes
    // before closing.
    entry->GetComponent<Engine::Button>()->OnClicked.Subscribe(*this, [this, command = std::move(command)] {
        SendChatLine(command);
        OnClickClose();
    });
    return *entry;
}

}  // namespace Torvane
