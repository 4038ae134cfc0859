#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace Torvane::Testing {

struct ModeOnMap {
    const char* mode;
    const char* map;
};

/// Each mode once, on a map that it is played on.
inline constexpr std::array kEveryMode{
    ModeOnMap{"tdm", "Hangar"},       ModeOnMap{"bomb_defuse", "Hangar"},      ModeOnMap{"arms_race", "Hangar"},
    ModeOnMap{"bhop", "Bhop Base 2"}, ModeOnMap{"battle_royale", "BR Island"}, ModeOnMap{"survival", "Wilderness"},
    ModeOnMap{"werewolf", "Moor"},
};

/// Names a test case after its mode.
inline std::string ModeName(const testing::TestParamInfo<ModeOnMap>& info) { return info.param.mode; }

}  // namespace Torvane::Testing
