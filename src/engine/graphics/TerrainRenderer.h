#pragma once

#include "engine/content/Asset.h"
#include "engine/graphics/Drawable.h"

namespace Torvane::Engine {

struct TerrainData;

/// Draws a terrain and its plants in square tiles, each as coarse as its distance allows. It follows its object's
/// position, but neither its rotation nor its scale.
class TerrainRenderer final : public Drawable {
public:
    TerrainRenderer();
    ~TerrainRenderer() override;
    static void Describe(Fields<TerrainRenderer>& fields);

    void Submit(RenderQueue& queue) override;

    /// Read when it is first drawn.
    Asset<TerrainData> terrain;

private:
    struct Tiles;

    std::unique_ptr<Tiles> tiles;
};

}  // namespace Torvane::Engine
