/*
 * Small components that hook into the events of interface controls: one opens a page on a click,
 * one clears a control's handlers on destruction, one plays a sound whenever a control is
 * activated.
 */
#include "game/ui/ControlHelpers.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

namespace Torvane {

void URLOpener::Describe(Fields<URLOpener>& fields) {
    fields("siteURL", &URLOpener::siteURL);
    fields("button", &URLOpener::button);
}

void URLOpener::OnEnable() {
    if (button) button->OnClicked.Subscribe(*this, &URLOpener::OpenURL);
}

// Undoes OnEnable, so that enabling the object again does not leave two subscriptions and open the
// page twice.
void URLOpener::OnDisable() {
    if (button) button->OnClicked.Clear();
}

void URLOpener::OpenURL() const { Engine::Device::Current().OpenUrl(siteURL); }

void HelperRemoveButtonListeners::OnDestroy() {
    // Either control may be absent, and each is cleared only if found.
    if (const auto button = GetComponent<Engine::Button>()) button->OnClicked.Clear();
    if (const auto toggle = GetComponent<Engine::Toggle>()) toggle->OnValueChanged.Clear();
}

void InterfaceSounds::Describe(Fields<InterfaceSounds>& fields) { fields("click", &InterfaceSounds::click); }

void InterfaceSounds::Start() {
    // Without a clip nothing is subscribed.
    if (click) Engine::UISystem::Current().OnControlActivated.Subscribe(*this, [this] { Engine::PlayClip(click); });
}

}  // namespace Torvane
