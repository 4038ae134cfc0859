#pragma once

#include "engine/input/Registration.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Registration.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace Torvane::Testing {

/// The toolkit with the real theme, on a screen of 1280 x 720.
class UiTest : public EngineTest {
protected:
    UiTest() {
        Engine::ContentLibrary::Current().Mount();
        Engine::RegisterInput(Engine::Registry::Current());
        Engine::RegisterUi(Engine::Registry::Current());
    }

    /// A canvas with these members.
    Engine::GameObject& Screen(std::string_view members) {
        Engine::GameObject& canvas = Spawn(fmt::format(R"({{"name": "Screen", "Canvas": {{}}, {}}})", members));
        Step();
        return canvas;
    }

    UiDriver ui{[this] { Step(); }};
    Engine::Object listener;
};

}  // namespace Torvane::Testing
