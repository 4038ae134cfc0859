#pragma once

#include <vector>

#include "engine/ui/paint/Coverage.h"

namespace Torvane::Engine {

class Json;

/// A one-colour vector drawing on a square grid, sharp at any size.
class Icon {
public:
    static constexpr float kGrid = 24;

    /// The form is described in content/UI/Icons.json.
    explicit Icon(const Json& source);
    Icon() = default;

    Coverage Rasterize(int pixels) const;

private:
    using Path = std::vector<Vector2>;

    float Distance(Vector2 point) const;

    std::vector<Path> strokes;
    std::vector<Path> fills;
    float strokeWidth = 0;
};

}  // namespace Torvane::Engine
