/*
 * Gathers stateless helpers for time, bullet spread, email checks and scene searches. The tag
 * search walks the roots of one scene in turn and fills a single list.
 */
#include "game/core/Utils.h"

#include <algorithm>

namespace Torvane::Utils {
namespace {

constexpr float kSpreadScale = 0.1f;

/// Not empty, and made only of ASCII letters, digits and the given signs.
bool IsWord(std::string_view text, std::string_view signs) {
    return !text.empty() && std::ranges::all_of(text, [signs](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               signs.find(c) != std::string_view::npos;
    });
}

}  // namespace

std::int64_t GetUnixTimeNow() { return static_cast<std::int64_t>(std::floor(Time::Unix())); }

std::tm UnixTimeStampToDateTime(std::int64_t unixTimeStamp) {
    const std::time_t time = unixTimeStamp;
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

Vector3 RandomDirection(Vector3 bulletDir, float spreadRadius) {
    // With a spreadRadius of 2 and a draw of 0.5, the offset stays within 2 * 0.1 * 0.5 = 0.1.
    // Scaling a random point by a second random factor crowds the shots toward the centre.
    const float radius = spreadRadius * kSpreadScale * Random::Value();
    return Normalized(bulletDir + radius * Random::InsideUnitSphere());
}

Ref<Transform> FindDeepChild(const Transform& aParent, std::string_view aName) {
    const GameObject::List children = aParent.GetGameObject().Children();
    for (const auto& child : children)
        if (child->Name() == aName) return child->GetTransform();
    // Not breadth-first overall: the first child's whole subtree is searched before the second's,
    // so a deep match under the first wins over a shallower one under the second.
    for (const auto& child : children)
        if (const auto found = FindDeepChild(child->GetTransform(), aName)) return found;
    return {};
}

bool IsEmailValid(std::string_view email) {
    const std::size_t at = email.find('@');
    // Without an '@' this search starts at npos and finds no dot, so the text is refused. More
    // dots may follow the first one after the '@', but a second '@' fails in every part.
    const std::size_t dot = email.find('.', at);
    return dot != std::string_view::npos && IsWord(email.substr(0, at), "_.+-") &&
           IsWord(email.substr(at + 1, dot - at - 1), "-") && IsWord(email.substr(dot + 1), "-.");
}

std::vector<Ref<GameObject>> FindObjectsInCurrentSceneWithTag(const GameObject& gm, std::string_view tag) {
    std::vector<Ref<GameObject>> result;
    for (const auto& root : gm.GetScene()->Roots()) FindObjectsWithTagRecursive(*root, tag, result);
    return result;
}

// Appends without clearing, which lets the caller collect several roots in one list.
void FindObjectsWithTagRecursive(GameObject& root, std::string_view tag, std::vector<Ref<GameObject>>& result) {
    root.Visit(true, [&](GameObject& object) {
        if (object.Tag() == tag) result.emplace_back(object);
    });
}

}  // namespace Torvane::Utils
