#pragma once

#include <glm/mat3x4.hpp>
#include <optional>
#include <span>
#include <vector>

#include "engine/graphics/Lighting.h"
#include "engine/graphics/Patterns.h"
#include "engine/graphics/Quality.h"
#include "engine/graphics/RenderMesh.h"
#include "engine/graphics/View.h"

namespace Torvane::Engine {

/// The first three rows of a matrix, which is all that a shader needs to place something.
using Placement = glm::mat3x4;
Placement ToPlacement(const Matrix4& matrix);

/// How a part of a mesh is drawn. Copies of a part whose finishes are equal are drawn together, whatever their tints.
struct Finish {
    const Texture* texture = nullptr;
    float tilingX = 1, tilingY = 1;
    float glow = 0;
    float shine = 0;
    bool transparent = false;
    bool doubleSided = false;
    bool faceted = false;  ///< Each triangle takes the light of its last vertex, times that vertex's alpha.
    bool water = false;
    /// Drawn over everything else, as what is held before the eye: scenery that it reaches into cannot cut it. Its
    /// light and shadows are those of where it is.
    bool inFront = false;

    auto operator<=>(const Finish&) const = default;
};

/// All that one view shows in one frame, culled, batched and in drawing order. Drawables fill it and the renderer
/// reads it; it knows nothing of the graphics card, and keeps its memory from frame to frame.
class RenderQueue {
public:
    enum class Pass { Color, Shadow };

    struct Instance {
        Placement placement{1};
        Vector4 tint{1};  ///< Linear.
    };

    /// A run of Bones().
    struct Skin {
        int firstBone = 0;
        int boneCount = 0;

        auto operator<=>(const Skin&) const = default;
    };

    /// One draw call.
    struct Batch {
        const RenderMesh* geometry = nullptr;
        int part = 0;
        Finish finish;
        Skin skin;
        bool mirrored = false;  ///< Placed by a reflection, which turns its triangles inside out.
        float distance = 0;
        bool lampLit = false;  ///< Within the range of a point light.
        int firstInstance = 0;
        int instanceCount = 0;
        /// How many parts had been added before its first copy, which settles the order of batches at one distance.
        int added = 0;
    };

    /// Four of them, going round, make a sprite.
    struct SpriteVertex {
        Vector3 position{};
        Vector2 uv{};
        std::uint32_t color = 0;
        float glow = 0;  ///< 0 is lit by the scene, 0.5 shows its own colour, 1 adds light.
    };

    struct SunLight {
        Vector3 toSun = kUp;
        Vector3 color{};
        bool shadows = false;
    };

    struct PointLight {
        Vector3 position{};
        Vector3 color{};
        float range = 0;
        float importance = 0;
        bool nightOnly = false;
    };

    /// `visibleDistance` is where the fog has swallowed everything.
    void Begin(const View& view, const Quality& quality, Pass pass, float visibleDistance);
    /// Orders and batches what was added.
    void End();

    const View& GetView() const { return view; }
    const Quality& GetQuality() const { return quality; }
    Pass GetPass() const { return pass; }
    /// Whether something in this box could be made out at all, if its size counted `weight` times. `inView` tells
    /// that the box lies within one that the view encloses, which spares the test against its edges.
    bool Shows(const Bounds& box, float weight = 1, bool inView = false) const;
    /// Whether the whole box is in view.
    bool Encloses(const Bounds& box) const { return view.frustum.Contains(box); }
    /// The form of `geometry` that suits something in `box` which is drawn `scale` times its size.
    const RenderMesh& FormFor(const RenderMesh& geometry, const Bounds& box, float scale = 1) const;

    /// Makes room for a skin's matrices, to be filled through the span before anything else is added.
    std::pair<Skin, std::span<Placement>> AddSkin(int boneCount);
    void AddPart(const RenderMesh& geometry, int part, const Finish& finish, const Instance& instance,
                 const Bounds& box, Skin skin);
    void AddSprite(const SpriteVertex (&corners)[4]);
    /// A sprite around `center` whose top edge lies at `up` and whose right edge at `right`.
    void AddSprite(SpriteShape shape, Vector3 center, Vector3 right, Vector3 up, Color color, float glow);
    /// A strip that faces the eye, of `width` but never thinner than a pixel.
    void AddLine(Vector3 from, Vector3 to, float width, Color color);
    /// A light that is `nightOnly` is dimmed by the sky's darkness, and shines fully where there is no sky.
    void AddPointLight(Vector3 position, Vector3 color, float range, bool nightOnly = false);

    const std::vector<Batch>& Opaque() const { return opaque; }
    const std::vector<Batch>& Transparent() const { return transparent; }
    const std::vector<Instance>& Instances() const { return instances; }
    const std::vector<Placement>& Bones() const { return bones; }
    const std::vector<SpriteVertex>& Sprites() const { return sprites; }
    const std::vector<PointLight>& PointLights() const { return pointLights; }

    SunLight sun;
    std::optional<SkyLook> sky;
    Vignette vignette;

private:
    struct Entry {
        Batch batch;
        Instance instance;
        Bounds box;
    };

    void MakeBatches();
    void DimLightsByDay();
    void ChooseLights();
    bool IsLampLit(const Bounds& box) const;

    View view;
    Quality quality{};
    Pass pass = Pass::Color;
    float visibleDistance = 0;
    std::vector<Entry> entries;
    std::vector<const Entry*> order;
    std::vector<Batch> opaque, transparent;
    std::vector<Instance> instances;
    std::vector<Placement> bones;
    std::vector<SpriteVertex> sprites;
    std::vector<PointLight> pointLights;
};

}  // namespace Torvane::Engine
