#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

namespace Engine {
struct AudioClip;
class Button;
}  // namespace Engine

/// Opens a web page when its button is clicked.
class URLOpener final : public Engine::Component {
public:
    static void Describe(Fields<URLOpener>& fields);

    void OnEnable() override;
    void OnDisable() override;
    void OpenURL() const;

private:
    std::string siteURL;
    Ref<Engine::Button> button;
};

/// Silences the button or toggle on its object as that is destroyed.
class HelperRemoveButtonListeners final : public Engine::Component {
public:
    void OnDestroy() override;
};

/// Gives every control of the interface its click.
class InterfaceSounds final : public Engine::Component {
public:
    static void Describe(Fields<InterfaceSounds>& fields);

    void Start() override;

private:
    Asset<Engine::AudioClip> click;
};

}  // namespace Torvane
