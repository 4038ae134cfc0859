#pragma once

#include "engine/scene/Scene.h"
#include "game/core/Prelude.h"

#include <cstdint>
#include <ctime>
#include <string_view>
#include <vector>

/// Small shared helpers. The searches keep to the scene of the object they are given, because in single player the
/// server's and the client's copy of one map are loaded side by side.
namespace Torvane::Utils {

std::int64_t GetUnixTimeNow();
/// In the device's time zone.
std::tm UnixTimeStampToDateTime(std::int64_t unixTimeStamp);

/// A unit vector that strays from `bulletDir` by up to a tenth of `spreadRadius` per unit of its length.
Vector3 RandomDirection(Vector3 bulletDir, float spreadRadius);

/// The first descendant of that name. At every level the direct children come before their own descendants.
Ref<Transform> FindDeepChild(const Transform& aParent, std::string_view aName);

bool IsEmailValid(std::string_view email);

/// Parents come before their children; inactive objects are included.
std::vector<Ref<GameObject>> FindObjectsInCurrentSceneWithTag(const GameObject& gm, std::string_view tag);
void FindObjectsWithTagRecursive(GameObject& root, std::string_view tag, std::vector<Ref<GameObject>>& result);

template <class T>
Ref<T> FindFirstObjectByTypeInScene(const GameObject& gm) {
    for (const auto& root : gm.GetScene()->Roots())
        if (auto found = root->template GetComponentInChildren<T>(true)) return found;
    return {};
}

template <class T>
std::vector<Ref<T>> FindObjectsOfTypeInScene(const GameObject& gm) {
    return gm.GetScene()->FindAll<T>(true);
}

}  // namespace Torvane::Utils
