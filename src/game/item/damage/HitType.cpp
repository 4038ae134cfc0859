/*
 * Sorts hit box names into head, body and other by searching them for known words.
 */
#include "game/item/damage/HitType.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace Torvane {
namespace {

bool ContainsAny(std::string_view name, std::initializer_list<std::string_view> lowerCaseWords) {
    // Only the name's letter is lowered, so the words must be passed in lower case.
    const auto sameLetter = [](unsigned char letter, unsigned char lower) { return std::tolower(letter) == lower; };
    return std::ranges::any_of(
        lowerCaseWords, [&](std::string_view word) { return !std::ranges::search(name, word, sameLetter).empty(); });
}

}  // namespace

HitType HitTypeHelper::GetHitType(std::string_view bodyPart) {
    // The head words are tested first, so a name with both "neck" and "spine" is a headshot.
    if (ContainsAny(bodyPart, {"head", "neck"})) return HitType::HEADSHOT;
    if (ContainsAny(bodyPart, {"body", "spine", "lowerback", "hips", "pelvis", "lowerarm", "upperarm"})) {
        return HitType::BODYSHOT;
    }
    return HitType::OTHER;
}

}  // namespace Torvane
