/*
 * Stores a button's position and scale in the preferences as four floats, under keys made of its
 * name and a suffix, such as "Fire_pos_x" for a button named "Fire". Buttons that share a name
 * therefore share one layout.
 */
#include "game/core/app/ButtonData.h"

#include "engine/content/Preferences.h"

#include <algorithm>

namespace Torvane {
namespace {

using Engine::Preferences;

constexpr const char* kPosX = "_pos_x";
constexpr const char* kPosY = "_pos_y";
constexpr const char* kScaleX = "_scale_x";
constexpr const char* kScaleY = "_scale_y";
// Reset and HasData go by this list, while Load and Save name each suffix themselves; a new value
// needs adding in all of these places.
constexpr std::array kSuffixes{kPosX, kPosY, kScaleX, kScaleY};

}  // namespace

// Each value falls back on its own default, so a partly stored layout loads as a mixture.
void ButtonData::Load(float defaultPosX, float defaultPosY, float defaultScaleX, float defaultScaleY) {
    const Preferences& store = Preferences::Current();
    pos = {store.GetFloat(name + kPosX, defaultPosX), store.GetFloat(name + kPosY, defaultPosY)};
    scale = {store.GetFloat(name + kScaleX, defaultScaleX), store.GetFloat(name + kScaleY, defaultScaleY)};
}

void ButtonData::Save() const {
    Preferences& store = Preferences::Current();
    store.SetFloat(name + kPosX, pos.x);
    store.SetFloat(name + kPosY, pos.y);
    store.SetFloat(name + kScaleX, scale.x);
    store.SetFloat(name + kScaleY, scale.y);
}

// Deletes only the stored keys; pos and scale keep their values until the next Load.
void ButtonData::Reset() const {
    for (const char* suffix : kSuffixes) Preferences::Current().DeleteKey(name + suffix);
}

bool ButtonData::HasData() const {
    return std::ranges::all_of(kSuffixes,
                               [this](const char* suffix) { return Preferences::Current().HasKey(name + suffix); });
}

}  // namespace Torvane
