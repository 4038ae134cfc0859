#pragma once

#include "game/core/Prelude.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Torvane {

namespace Engine {
class Texture;
}

/// A cosmetic item of an account. Its pictures and models are content named after it, loaded on request.
///
/// A callback receives an empty handle when there is nothing to show, and can run in a later frame.
class Skin : public Engine::DataAsset {
public:
    using PictureCallback = std::function<void(Asset<Engine::Texture>)>;
    using TemplateCallback = std::function<void(Asset<Engine::Template>)>;

    static void Describe(Engine::Fields<Skin>& fields);

    std::uint16_t GetSkinID() const { return skinID; }
    const std::string& GetSkinName() const { return skinName; }
    virtual void GetIcon(PictureCallback callback) const;
    virtual void GetModel(TemplateCallback callback) const;

    /// Also the id under which the backend lists the item.
    std::uint16_t skinID = 0;
    std::string skinName;
};

class SkinCase final : public Skin {};

class SkinCharacter final : public Skin {};

class SkinWeapon final : public Skin {
public:
    static void Describe(Engine::Fields<SkinWeapon>& fields);

    /// The weapon's picture in the kill feed.
    void GetKillChat(PictureCallback callback) const;
    /// The object left on the ground where a victim fell.
    void GetKillCreate(TemplateCallback callback) const;
    void GetHitEffect(TemplateCallback callback) const;

    bool hasKillChat = false;
    bool hasKillСrate = false;  ///< The "С" is Cyrillic, here and in the content.
    bool hasHitEffect = false;
};

}  // namespace Torvane
