#pragma once

#include "game/core/Prelude.h"

#include <string>

namespace Torvane {

/// Where the player has put one on-screen button. Each value has a key of its own in the preference store.
struct ButtonData {
    std::string name;
    Vector2 pos{};
    Vector2 scale{};

    /// A value that is not stored takes its default.
    void Load(float defaultPosX, float defaultPosY, float defaultScaleX, float defaultScaleY);
    void Save() const;
    /// Deletes the stored values and leaves those in memory.
    void Reset() const;
    bool HasData() const;
};

}  // namespace Torvane
