/*
 * Turns a skin into requests for the content named after it: a getter appends its suffix to
 * skinName, and Request passes the key on to AssetsManager. For an optional item whose flag is
 * off, Request calls back at once with an empty handle and loads nothing.
 */
#include "game/core/content/Skin.h"

#include "engine/graphics/Texture.h"
#include "game/core/content/AssetsManager.h"

namespace Torvane {
namespace {

// T is deduced from the callback, which therefore has to be a std::function already; a bare lambda
// would not compile without naming T.
template <class T>
void Request(bool exists, std::string key, std::function<void(Asset<T>)> callback) {
    if (exists)
        AssetsManager::GetInstance()->GetAddressable<T>(std::move(key), std::move(callback));
    else
        callback({});
}

}  // namespace

void Skin::Describe(Fields<Skin>& fields) {
    fields("skinID", &Skin::skinID);
    fields("skinName", &Skin::skinName);
}

void Skin::GetIcon(PictureCallback callback) const { Request(true, skinName + " Icon", std::move(callback)); }

void Skin::GetModel(TemplateCallback callback) const { Request(true, skinName + " Model", std::move(callback)); }

void SkinWeapon::Describe(Fields<SkinWeapon>& fields) {
    fields.Inherit<Skin>();
    fields("hasKillChat", &SkinWeapon::hasKillChat);
    fields("hasKillСrate", &SkinWeapon::hasKillСrate);
    fields("hasHitEffect", &SkinWeapon::hasHitEffect);
}

void SkinWeapon::GetKillChat(PictureCallback callback) const {
    Request(hasKillChat, skinName + " Killchat", std::move(callback));
}

// A skin named "Frost" asks for "Frost Kill Crate", so renaming a skin means renaming its content
// too.
void SkinWeapon::GetKillCreate(TemplateCallback callback) const {
    Request(hasKillСrate, skinName + " Kill Crate", std::move(callback));
}

void SkinWeapon::GetHitEffect(TemplateCallback callback) const {
    Request(hasHitEffect, skinName + " Hit Effect", std::move(callback));
}

}  // namespace Torvane
