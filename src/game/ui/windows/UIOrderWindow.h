#pragma once

#include "game/ui/UIScreen.h"

namespace Torvane {

/// A list of things that the player can ask the server for. One opening asks for at most one.
class UIOrderWindow : public UIPointerWindow {
public:
    static void Describe(Fields<UIOrderWindow>& fields);

protected:
    /// A new entry from the template at `path`, whose click sends the chat command and closes the window.
    GameObject& AddEntry(std::string_view path, std::string command);

    Ref<Transform> spawn;  ///< The parent of the entries.
};

}  // namespace Torvane
