#pragma once

#include <cstdint>

#include "engine/graphics/DrawList.h"
#include "engine/scene/Fields.h"

namespace Torvane::Engine {

/// The outlines that particles and trails can take.
enum class SpriteShape : std::uint8_t { Glow, Puff, Star, Chip, Streak, Ring, Hole, Flame, Disc, Solid };
EnumNames<SpriteShape> NamesOf(SpriteShape);

/// Every sprite shape in one alpha texture, so that all of a frame's particles are one draw call.
Texture MakeSpriteSheet();
DrawList::Area SpriteArea(SpriteShape shape);

/// Cloudy noise that tiles, for clouds, ripples and the grain of surfaces.
Texture MakeNoise();

}  // namespace Torvane::Engine
