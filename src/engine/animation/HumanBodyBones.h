#pragma once

#include "engine/scene/Fields.h"

namespace Torvane::Engine {

/// The bones of a human skeleton that code asks for by role.
enum class HumanBodyBones {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    Count
};

/// What each is called, in a model and in content.
inline constexpr std::array<std::string_view, static_cast<std::size_t>(HumanBodyBones::Count)> kHumanBoneNames{
    "Hips",         "Spine",    "UpperSpine",    "Neck",          "Head",          "LeftShoulder", "LeftUpperArm",
    "LeftLowerArm", "LeftHand", "RightShoulder", "RightUpperArm", "RightLowerArm", "RightHand"};

inline EnumNames<HumanBodyBones> NamesOf(HumanBodyBones) {
    EnumNames<HumanBodyBones> names;
    for (const std::string_view name : kHumanBoneNames)
        names.emplace_back(name, static_cast<HumanBodyBones>(names.size()));
    return names;
}

}  // namespace Torvane::Engine
