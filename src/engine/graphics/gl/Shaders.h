#pragma once

#include <string_view>

/// The sources of every shader, in the GLSL that desktop 3.3 and ES 3.0 share. Each holds both stages, told apart by
/// VERTEX, and is compiled after kCommon. Light is summed at the vertices wherever it can be, and every shader maps
/// its own result to the display, so that a frame needs no full-screen pass: without a graphics card those cost most.
namespace Torvane::Engine::Shaders {

extern const std::string_view kCommon;
extern const std::string_view kSurface;
extern const std::string_view kSky;
extern const std::string_view kSprite;
extern const std::string_view kVignette;
extern const std::string_view kOverlay;

}  // namespace Torvane::Engine::Shaders
