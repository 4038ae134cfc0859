#pragma once

#include "game/core/content/ContentTable.h"
#include "game/core/content/Skin.h"

namespace Torvane {

/// The skin definitions by id.
class SkinManager {
public:
    SkinManager() { RegisterSkins(); }

    /// Null for an unknown id.
    const Skin* GetSkinByID(std::uint16_t skinID) const { return skins.Find(skinID); }

private:
    void RegisterSkins() { skins.Load("Skins/", "skin", &Skin::skinID, &Skin::skinName); }

    ContentTable<std::uint16_t, Skin> skins;
};

}  // namespace Torvane
