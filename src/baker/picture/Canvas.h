#pragma once

#include "baker/shape/Value.h"
#include "engine/content/Model.h"

namespace Torvane::Baker {

/// Draws models into a PNG in software, so that baking needs no graphics driver.
class Canvas {
public:
    /// Colours are linear.
    struct View {
        Vector3 eye{};
        Vector3 target{};
        float halfHeight = .5f;  ///< Of the picture, one unit in front of the eye.
        Vector3 towardsSun = kUp;
        Vector3 sunlight{1};
        Vector3 skylight{.5f};
        Vector3 horizon{};
        Vector3 zenith{};
        float fogDensity = 0;  ///< Without fog there is no sky either: the background is transparent.
    };

    Canvas(int width, int height, const View& view);

    void Draw(const Engine::Model& model, const Matrix4& place = Matrix4(1));
    void Draw(const Engine::Mesh& mesh, std::span<const Engine::ModelMaterial> materials, const Matrix4& place);
    Engine::Bytes EncodePng() const;

private:
    struct Sample {
        Vector4 color{};  ///< Premultiplied by its opacity.
        float depth = INFINITY;
    };

    struct Corner {
        Vector3 position{};  ///< In the eye's space.
        Vector3 color{};
    };

    void Fill(const std::array<Corner, 3>& corners, float opacity);
    /// In the eye's space, reaching to z = 1.
    Vector3 RayThrough(int x, int y) const;

    glm::ivec2 size{};  ///< In samples.
    View view;
    Quaternion facing = kIdentity;
    std::vector<Sample> samples;
};

/// Where each of a model's nodes is in the model's space.
std::vector<Matrix4> NodeFrames(const Engine::Model& model);

}  // namespace Torvane::Baker
