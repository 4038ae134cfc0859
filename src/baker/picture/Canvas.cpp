/*
 * Renders triangles in software by casting a ray through every sample that a triangle may cover.
 * Draw places a mesh, drops faces turned away, lights the rest and passes them in eye space to
 * Fill, which keeps the nearest depth and blends colour. EncodePng then averages the samples of
 * each pixel. Transparent triangles must be drawn after opaque ones, as they leave no depth
 * behind.
 */
#include "baker/picture/Canvas.h"

#include <stb_image_write.h>

#include <glm/exponential.hpp>

#include "baker/shape/Sketch.h"

namespace Torvane::Baker {
namespace {

/// Samples along each edge of a pixel.
constexpr int kOversampling = 3;

}  // namespace

std::vector<Matrix4> NodeFrames(const Engine::Model& model) {
    std::vector<Matrix4> frames;
    for (const Engine::ModelNode& node : model.nodes) {
        const Matrix4 local = Compose(node.position, node.rotation, node.scale);
        // A parent has to come before its children in the list, because its frame is read from the
        // ones already computed.
        frames.push_back(node.parent < 0 ? local : frames[node.parent] * local);
    }
    return frames;
}

Canvas::Canvas(int width, int height, const View& view)
    : size(glm::ivec2(width, height) * kOversampling),
      view(view),
      facing(LookRotation(view.target - view.eye)),
      samples(size.x * size.y) {
    for (int i = 0; view.fogDensity > 0 && i < size.x * size.y; ++i) {
        const float rise = Normalized(facing * RayThrough(i % size.x, i / size.x)).y;
        // The sky reaches the zenith colour at a rise of 0.4, and a rise of 0.2 is halfway there.
        samples[i].color = {Lerp(view.horizon, view.zenith, rise * 2.5f), 1};
    }
}

Vector3 Canvas::RayThrough(int x, int y) const {
    // Adding .5 aims at the sample's centre, and y is negated because rows run downwards. With
    // 1440 by 810 samples and a half height of .5, row 0 gives y = 404.5 / 810, just under .5.
    const Vector2 offset =
        (Vector2(x, y) + .5f - Vector2(size) / 2.f) * (2 * view.halfHeight / static_cast<float>(size.y));
    return {offset.x, -offset.y, 1};
}

void Canvas::Draw(const Engine::Model& model, const Matrix4& place) {
    const std::vector<Matrix4> frames = NodeFrames(model);
    for (size_t i = 0; i < frames.size(); ++i) {
        if (model.nodes[i].mesh >= 0) Draw(model.meshes[model.nodes[i].mesh], model.materials, place * frames[i]);
    }
}

void Canvas::Draw(const Engine::Mesh& mesh, std::span<const Engine::ModelMaterial> materials, const Matrix4& place) {
    const Quaternion toEye = Inverse(facing);
    for (const Engine::Submesh& part : mesh.submeshes) {
        const Engine::ModelMaterial& material = materials[part.material];
        for (uint32_t first = part.firstIndex; first < part.firstIndex + part.indexCount; first += 3) {
            std::array<Corner, 3> corners;
            for (uint32_t i = 0; i < 3; ++i) {
                const uint32_t vertex = mesh.indices[first + i];
                const Engine::VertexColor& color = mesh.colors[vertex];
                corners[i] = {TransformPoint(place, mesh.positions[vertex]),
                              Vector3(material.color) * Vector3(color[0], color[1], color[2]) / 65535.f};
            }
            const Vector3 normal = glm::normalize(
                Cross(corners[1].position - corners[0].position, corners[2].position - corners[0].position));
            // Skips faces turned away, and the negated test also catches triangles without area,
            // whose normal is not a number. Fill depends on this, as its weights are positive only
            // for faces towards the eye.
            if (!(Dot(normal, view.eye - corners[0].position) > 0)) continue;
            // Skylight depends on the slope: full for a face pointing up, .8 for a wall and .6 for
            // one pointing down.
            const Vector3 light =
                view.sunlight * Clamp01(Dot(normal, view.towardsSun)) + view.skylight * (.8f + .2f * normal.y);
            for (Corner& corner : corners)
                corner = {toEye * (corner.position - view.eye), material.unlit ? corner.color : corner.color * light};
            Fill(corners, material.color.a);
        }
    }
}

/// Tests each sample's ray against the triangle in space, which needs no clipping where it passes behind the eye.
void Canvas::Fill(const std::array<Corner, 3>& corners, float opacity) {
    const auto isAhead = [](const Corner& corner) { return corner.position.z > 0; };
    if (std::ranges::none_of(corners, isAhead)) return;
    // With corners on both sides of the eye, projecting them gives no usable bounds, so the whole
    // picture is tested. Otherwise the swap starts the bounds inside out and each corner widens
    // them; a triangle off the picture leaves an empty range.
    Vector2 low(0), high(size);
    if (std::ranges::all_of(corners, isAhead)) {
        std::swap(low, high);
        for (const Corner& corner : corners) {
            const Vector3 p = corner.position;
            const Vector2 onScreen =
                Vector2(size) / 2.f + Vector2(p.x, -p.y) * (static_cast<float>(size.y) / (2 * view.halfHeight * p.z));
            low = glm::max(glm::min(low, onScreen), 0.f);
            high = glm::min(glm::max(high, onScreen + 1.f), Vector2(size));
        }
    }

    // Edges are taken as differences, which keeps a small, distant triangle from drowning in rounding.
    const auto plane = [&](size_t from, size_t to) {
        // This is the normal of the plane through the eye and one edge. Its product with a ray is
        // proportional to the weight of the corner opposite that edge.
        return Cross(corners[to].position - corners[from].position, corners[from].position);
    };
    const std::array planes{plane(1, 2), plane(2, 0), plane(0, 1)};
    const Vector3 depths(corners[0].position.z, corners[1].position.z, corners[2].position.z);
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y) {
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
            const Vector3 ray = RayThrough(x, y);
            Vector3 weights(Dot(ray, planes[0]), Dot(ray, planes[1]), Dot(ray, planes[2]));
            if (weights.x < 0 || weights.y < 0 || weights.z < 0) continue;
            // These are weights in space, not on the screen, so depth and colour need no
            // perspective correction.
            weights /= weights.x + weights.y + weights.z;
            Sample& sample = samples[y * size.x + x];
            const float depth = Dot(weights, depths);
            // Written so that a depth that is not a number, from weights summing to zero, is
            // rejected too.
            if (!(depth < sample.depth)) continue;
            const Vector3 color =
                corners[0].color * weights.x + corners[1].color * weights.y + corners[2].color * weights.z;
            const Vector4 fogged(Lerp(view.horizon, color, std::exp(-view.fogDensity * depth)), 1);
            // Opacity .5 over an empty sample gives half the colour and an alpha of .5, which
            // keeps it premultiplied. Keeping the old depth lets further transparent layers blend
            // here as well.
            sample = {glm::mix(sample.color, fogged, opacity), opacity < 1 ? sample.depth : depth};
        }
    }
}

Engine::Bytes Canvas::EncodePng() const {
    constexpr float kGamma = 2.2f;
    const glm::ivec2 pixels = size / kOversampling;
    std::vector<Vector4> sums(pixels.x * pixels.y);
    // Row and column are each divided by 3: at 1440 samples across, sample 5767 is row 4, column
    // 7, and goes to pixel row 1, column 2, index 482.
    for (int i = 0; i < size.x * size.y; ++i)
        sums[i / size.x / kOversampling * pixels.x + i % size.x / kOversampling] += samples[i].color;

    Engine::Bytes rgba;
    for (const Vector4& sum : sums) {
        // Dividing by the summed alpha undoes the premultiplying and averages at once, still in
        // linear light, before gamma. With 3 of 9 samples covered by an opaque surface, the colour
        // stays whole and alpha becomes 85.
        const Vector3 color = sum.a > 0 ? glm::pow(Vector3(sum) / sum.a, Vector3(1 / kGamma)) : kZero;
        for (const float channel : {color.r, color.g, color.b, sum.a / (kOversampling * kOversampling)})
            rgba.push_back(static_cast<uint8_t>(RoundToInt(Clamp01(channel) * 255)));
    }
    Engine::ByteWriter png;
    const auto append = [](void* writer, void* data, int length) {
        static_cast<Engine::ByteWriter*>(writer)->WriteBytes(
            {static_cast<uint8_t*>(data), static_cast<size_t>(length)});
    };
    if (!stbi_write_png_to_func(append, &png, pixels.x, pixels.y, 4, rgba.data(), 0)) Fail("cannot encode a picture");
    return png.Data();
}

}  // namespace Torvane::Baker
