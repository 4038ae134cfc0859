#pragma once

#include "game/core/Skin.h"

#include <map>

namespace Torvane {

/// The skin definitions by id.
class SkinManager {
public:
    SkinManager() { RegisterSkins(); }

    void RegisterSkins();
    /// Null for an unknown id.
    const Skin* GetSkinByID(std::uint16_t skinID) const;

private:
    std::map<std::uint16_t, Asset<Skin>> skins;
};

}  // namespace Torvane
