/*
 * Draws a frame from one Begin to the next: BeginWindow or BeginPicture picks the output and
 * resets the counters, DrawScene fills it, and DrawOverlays and ReadPicture work on the output
 * that DrawScene leaves bound. The shadows and the world share one uniform buffer and one instance
 * buffer, which each pass refills before it draws. OpenGL's state is carried from step to step:
 * the depth mask, blending and depth test that one leaves are what the next finds, so the steps
 * cannot be reordered freely.
 */
#include "engine/graphics/gl/Renderer.h"

#include <cstring>
#include <glm/mat3x3.hpp>

namespace Torvane::Engine::Gl {
namespace {

// Follows the inputs 0 to 5, which Resources gives to the vertices of a mesh.
constexpr int kFirstInstanceAttribute = 6;
constexpr float kLeastRenderScale = 0.25f;
constexpr float kMostRenderScale = 2;
/// A software rasteriser sets to work only when it is flushed, and until then the frame is set up on one thread while
/// the others wait. Handed the frame in pieces of this many triangles, they fill in the near things while the far ones
/// are still being set up, which saves about 2 ms of the large maps' 27 when the machine has processors to spare. A
/// graphics card takes the flushes in its stride.
constexpr int kTrianglesAFlush = 30000;
/// The fog densities between which the sky disappears.
constexpr float kThinFog = 0.005f;
constexpr float kThickFog = 0.02f;

/// The share of the depth range that holds what is drawn in front. Scenery comes nearer only within a hundredth of the
/// near plane's distance beyond it, and the rest of the range keeps the held thing's own faces in order.
constexpr float kInFrontDepth = 0.01f;

void SetEnabled(GLenum capability, bool enabled) { enabled ? glEnable(capability) : glDisable(capability); }

// OpenGL ES has only the float form, and desktop OpenGL 3.3 only the double one.
void SetDepthRange(float far) { epoxy_is_desktop_gl() ? glDepthRange(0, far) : glDepthRangef(0, far); }

void ClearDepth() {
    // glClear obeys the depth mask, which DrawWorld leaves off.
    glDepthMask(true);
    glClear(GL_DEPTH_BUFFER_BIT);
}

unsigned FeaturesOf(const RenderQueue& queue, const RenderQueue::Batch& batch, unsigned lighting) {
    unsigned features = lighting;
    if (batch.skin.boneCount > 0) features |= kSkinned | (batch.geometry->fourBones ? kFourBones : 0u);
    // Of a batch's own features only skinning counts for depth, since it moves the vertices.
    if (lighting & kDepthOnly) return features;
    // Water drops every other feature, the lighting and skinning bits included.
    if (batch.finish.water) return kWater;
    if (batch.lampLit) features |= PointLightFeature(static_cast<int>(queue.PointLights().size()));
    if (batch.finish.faceted) features |= kFaceted;
    if (batch.finish.texture) features |= kTextured;
    return features;
}

unsigned FeaturesOf(const DrawList::Batch& batch) {
    if (!batch.texture) return 0;
    return batch.texture->GetFormat() == Texture::Format::Alpha ? kMasked : kTextured;
}

}  // namespace

// Records the two fixed vertex layouts. They remember which buffers feed them, so the draws can
// refill those buffers without describing the inputs again.
Renderer::Renderer() {
    using Sprite = RenderQueue::SpriteVertex;
    glBindVertexArray(spriteLayout);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVertices);
    SetAttribute(0, 3, GL_FLOAT, false, sizeof(Sprite), offsetof(Sprite, position));
    SetAttribute(1, 2, GL_FLOAT, false, sizeof(Sprite), offsetof(Sprite, uv));
    SetAttribute(2, 4, GL_UNSIGNED_BYTE, true, sizeof(Sprite), offsetof(Sprite, color));
    SetAttribute(3, 1, GL_FLOAT, false, sizeof(Sprite), offsetof(Sprite, glow));

    using Overlay = DrawList::Vertex;
    glBindVertexArray(overlayLayout);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertices);
    SetAttribute(0, 2, GL_FLOAT, false, sizeof(Overlay), offsetof(Overlay, position));
    SetAttribute(1, 2, GL_FLOAT, false, sizeof(Overlay), offsetof(Overlay, uv));
    SetAttribute(2, 4, GL_UNSIGNED_BYTE, true, sizeof(Overlay), offsetof(Overlay, color));

    glBindBuffer(GL_UNIFORM_BUFFER, frameBuffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), nullptr, GL_STREAM_DRAW);
    // A shader's uniform block reads from binding 0 unless told otherwise, so no program has to be
    // connected to this buffer.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameBuffer);
    // Colours arrive already multiplied by their alpha. One with alpha 0 is therefore added to
    // what lies behind it.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
    // A driver that cannot compile our shaders should stop the start, not fail in every frame.
    surfaceShader.Use();
}

void Renderer::BeginWindow(Vector2 size) { Begin({0, size}); }

void Renderer::BeginPicture(Vector2 size) { Begin(picture.Prepare(size)); }

void Renderer::Begin(Canvas canvas) {
    output = canvas;
    output.Bind();
    statistics = {};
    unflushedTriangles = 0;
    // Done before anything is drawn, so no copy goes away in the middle of a frame.
    resources.DropOrphans();
}

void Renderer::Clear(Color color) {
    glDepthMask(true);
    // Multiplied by alpha as blending expects: white at alpha 0.5 clears to 0.5 in all four
    // channels.
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::DrawScene(const SceneFrame& frame) {
    if (frame.shadows) DrawShadows(frame);

    const float scale = Clamp(frame.options.renderScale, kLeastRenderScale, kMostRenderScale);
    // For an output of 1920 x 1080, a scale of 0.5 gives 960 x 540, and 0.1 is first raised to
    // 0.25. Rounding may reach 0 on a tiny output, hence the least size of 1.
    const glm::ivec2 size = glm::max(glm::round(Vector2(output.size) * scale), 1.0f);
    const bool multisampled = frame.options.msaa > 1;
    // Without scaling or multisampling the world goes straight into the output, which saves a
    // target and a copy.
    const bool direct = size == output.size && !multisampled;
    Canvas canvas = direct ? output : scene.Prepare(size, multisampled ? frame.options.msaa : 0);
    canvas.Bind();
    DrawWorld(frame, FrameUniforms(frame));

    if (multisampled) {
        const Canvas single = merged.Prepare(size);
        // The samples are merged at their own size first, because OpenGL does not resolve and
        // scale in one blit. The exchange makes `canvas` the merged picture while the old one is
        // copied into it.
        std::exchange(canvas, single).CopyTo(single);
    }
    if (!direct) canvas.CopyTo(output);
    output.Bind();
}

// Needs `frame.shadows`, which DrawScene checks. It has to run before DrawWorld, which overwrites
// the shared buffers and draws with the finished map.
void Renderer::DrawShadows(const SceneFrame& frame) {
    shadowMap.Prepare(frame.quality.shadowResolution).Bind();
    ClearDepth();
    FrameUniforms uniforms(frame);
    // The surface shader projects with viewProjection, so the sun's matrix takes the camera's
    // place for this pass.
    uniforms.viewProjection = uniforms.shadowMatrix;
    Fill(GL_UNIFORM_BUFFER, frameBuffer, std::span(&uniforms, 1), GL_STREAM_DRAW);
    Fill(GL_ARRAY_BUFFER, instanceBuffer, frame.shadows->Instances(), GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the faces a little away from the sun, more so the steeper they are, so that lit
    // surfaces do not shadow themselves.
    glPolygonOffset(1.5f, 4);
    DrawBatches(*frame.shadows, frame.shadows->Opaque(), kDepthOnly);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::DrawWorld(const SceneFrame& frame, const FrameUniforms& uniforms) {
    const RenderQueue& queue = frame.queue;
    const unsigned lighting = frame.shadows ? kShadows : 0u;
    // A sky fills whatever is left.
    queue.sky ? ClearDepth() : Clear(frame.background);
    Fill(GL_UNIFORM_BUFFER, frameBuffer, std::span(&uniforms, 1), GL_STREAM_DRAW);
    Fill(GL_ARRAY_BUFFER, instanceBuffer, queue.Instances(), GL_STREAM_DRAW);
    resources.Bind(noise, kNoiseUnit);

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    DrawBatches(queue, queue.Opaque(), lighting);
    // From here on things are tested against the solid ones but leave no depth, so blended things
    // do not hide one another.
    glDepthMask(false);
    if (queue.sky) DrawSky(frame, *queue.sky);

    glEnable(GL_BLEND);
    DrawBatches(queue, queue.Transparent(), lighting);
    DrawSprites(queue.Sprites());
    // The vignette covers the whole picture, whatever the depth there.
    glDisable(GL_DEPTH_TEST);
    DrawVignette(queue.vignette);
}

// Expects the full depth range and puts it back at the end. Within the loop the range is set only
// where batches in front and others meet.
void Renderer::DrawBatches(const RenderQueue& queue, const std::vector<RenderQueue::Batch>& batches,
                           unsigned lighting) {
    bool inFront = false;
    for (const RenderQueue::Batch& batch : batches) {
        const Finish& finish = batch.finish;
        if (finish.inFront != inFront) SetDepthRange((inFront = finish.inFront) ? kInFrontDepth : 1);
        Program& program = surfaceShader.Use(FeaturesOf(queue, batch, lighting));
        program.Set("uFinish", {finish.glow, finish.shine, finish.tilingX, finish.tilingY});
        if (batch.skin.boneCount > 0) {
            // Each bone is three rows of four floats. The upload starts at the batch's first bone,
            // so entry 0 of uBones is that one.
            glUniformMatrix3x4fv(program.Uniform("uBones"), batch.skin.boneCount, false,
                                 &queue.Bones()[batch.skin.firstBone][0].x);
        }
        if (finish.texture) resources.Bind(*finish.texture, kTextureUnit);
        SetEnabled(GL_CULL_FACE, !finish.doubleSided);
        // A mirroring transform reverses the winding of each triangle, so the other side has to
        // count as the front.
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);

        resources.Bind(*batch.geometry);
        // Must follow the geometry's Bind, because the inputs are recorded in the layout that it
        // binds.
        PointAtInstances(batch.firstInstance);
        const RenderMesh::Part& part = batch.geometry->parts[batch.part];
        DrawIndexed(part.firstIndex, part.indexCount, batch.instanceCount);
    }
    if (inFront) SetDepthRange(1);
    glDisable(GL_CULL_FACE);
}

// OpenGL 3.3 and ES 3.0 cannot start a draw at a later instance, so the inputs are moved instead.
// For instance 10, row 2 starts 32 bytes after 10 * sizeof(Instance). The divisor of 1 steps the
// rows once an instance, not once a vertex.
void Renderer::PointAtInstances(int first) {
    using Instance = RenderQueue::Instance;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (int row = 0; row < int{sizeof(Instance) / sizeof(Vector4)}; ++row) {
        const std::size_t offset = first * sizeof(Instance) + row * sizeof(Vector4);
        SetAttribute(kFirstInstanceAttribute + row, 4, GL_FLOAT, false, sizeof(Instance), offset);
        glVertexAttribDivisor(kFirstInstanceAttribute + row, 1);
    }
}

void Renderer::DrawSky(const SceneFrame& frame, const SkyLook& sky) {
    const View& view = frame.queue.GetView();
    // Half the picture's extent at a distance of one: 1920 x 1080 with a focal length of 540 gives
    // about 1.78 and 1. The columns of `rays` thus turn a screen position from -1 to 1 into a
    // direction.
    const Vector2 reach = view.size / (2 * view.focalLength);
    const glm::mat3 rays(view.right * reach.x, view.up * reach.y, view.forward);
    // A fog density of 0.0125 lies halfway between the limits and gives 0.5.
    const float hidden = frame.settings.fog ? InverseLerp(kThinFog, kThickFog, frame.settings.fogDensity) : 0;

    Program& program = skyShader.Use(sky.stars > 0 ? kStars : 0u);
    glUniformMatrix3fv(program.Uniform("uRays"), 1, false, &rays[0].x);
    program.Set("uHorizon", {sky.horizon * kSkyExposure, hidden});
    program.Set("uDisc", {sky.toDisc, sky.stars});
    program.Set("uDiscColor", {sky.discColor * kSkyExposure, 0});
    // Lit clouds are lifted twice, by 1.5 * 1.5 = 2.25. The last number falls as the cover grows:
    // 0.8 for none, 0.51 for half, 0.22 for all.
    program.Set("uCloudLit", {sky.cloudLit * kSkyExposure * kSkyExposure, Lerp(0.8f, 0.22f, sky.cloudCover)});
    program.Set("uCloudShade", {sky.cloudShade * kSkyExposure, 0});
    DrawScreenTriangle();
}

void Renderer::DrawSprites(const std::vector<RenderQueue::SpriteVertex>& vertices) {
    const std::size_t count = vertices.size() / 4;
    if (count == 0) return;
    glBindVertexArray(spriteLayout);
    if (count > spriteCapacity) {
        // The indices are the same for any sprites, so they are rebuilt only when too few. 100
        // sprites make room for 200, and 150 later need no new ones. The sprite layout must be
        // bound here, as it is what remembers the index buffer.
        spriteCapacity = count * 2;
        std::vector<std::uint32_t> indices;
        for (std::uint32_t first = 0; first < spriteCapacity * 4; first += 4)
            indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        Fill(GL_ELEMENT_ARRAY_BUFFER, spriteIndices, indices, GL_STATIC_DRAW);
    }
    Fill(GL_ARRAY_BUFFER, spriteVertices, vertices, GL_STREAM_DRAW);
    spriteShader.Use();
    resources.Bind(spriteSheet, kTextureUnit);
    DrawIndexed(0, static_cast<int>(count * 6));
}

void Renderer::DrawVignette(const Vignette& vignette) {
    // Without this, an invisible vignette would still cost a blend of every pixel.
    if (vignette.intensity <= 0) return;
    Program& program = vignetteShader.Use();
    program.Set("uColor", {vignette.color.r, vignette.color.g, vignette.color.b, vignette.color.a});
    program.Set("uShape", {vignette.intensity, vignette.smoothness, 0, 0});
    DrawScreenTriangle();
}

void Renderer::DrawOverlays(const DrawList& list) {
    if (list.Batches().empty()) return;
    glBindVertexArray(overlayLayout);
    Fill(GL_ARRAY_BUFFER, overlayVertices, list.Vertices(), GL_STREAM_DRAW);
    // Goes into the overlay layout, so that has to be bound already.
    Fill(GL_ELEMENT_ARRAY_BUFFER, overlayIndices, list.Indices(), GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);

    const Vector2 size = output.size;
    for (const DrawList::Batch& batch : list.Batches()) {
        const glm::ivec2 min = glm::round(glm::clamp(batch.clip.min, Vector2(0), size));
        // Held at or above `min`, since glScissor refuses a negative size; a clip wholly outside
        // becomes empty.
        const glm::ivec2 max = glm::round(glm::clamp(batch.clip.max, Vector2(min), size));
        // The list counts from the top, OpenGL from the bottom: in an output 600 high, a clip from
        // 20 to 100 starts at 500 and is 80 high.
        glScissor(min.x, output.size.y - max.y, max.x - min.x, max.y - min.y);
        // Scale and shift from pixels to OpenGL's -1 to 1, with y turned over: in 800 x 600, (0,
        // 0) goes to (-1, 1) and (400, 300) to (0, 0). Each variant has its own uniforms, so it is
        // set for every batch.
        overlayShader.Use(FeaturesOf(batch)).Set("uScreen", {2 / size.x, -2 / size.y, -1, 1});
        if (batch.texture) resources.Bind(*batch.texture, kTextureUnit);
        DrawIndexed(batch.firstIndex, batch.indexCount);
    }
    // Left on, it would also confine the next glClear.
    glDisable(GL_SCISSOR_TEST);
}

Texture Renderer::ReadPicture() {
    Texture result(output.size.x, output.size.y);
    const auto pixels = result.EditPixels();
    glReadPixels(0, 0, output.size.x, output.size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL counts rows from the bottom.
    const std::size_t stride = output.size.x * 4;
    // Swaps rows from both ends inwards. Of five rows, 0 and 4 change places, then 1 and 3, and
    // the middle one stays.
    std::vector<std::uint8_t> row(stride);
    for (std::uint8_t *top = pixels.data(), *bottom = top + pixels.size() - stride; top < bottom;
         top += stride, bottom -= stride) {
        std::memcpy(row.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, row.data(), stride);
    }
    return result;
}

void Renderer::DrawScreenTriangle() {
    // The core profile draws nothing without a vertex array, even when no input is fed.
    glBindVertexArray(noLayout);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++statistics.drawCalls;
    ++statistics.triangles;
}

void Renderer::DrawIndexed(int firstIndex, int indexCount, int instances) {
    // The start is wanted in bytes: index 30 lies at byte 120.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, Offset(firstIndex * sizeof(std::uint32_t)),
                            instances);
    ++statistics.drawCalls;
    // 36 indices in 10 instances count as 120 triangles.
    statistics.triangles += indexCount / 3 * instances;
    unflushedTriangles += indexCount / 3 * instances;
    if (unflushedTriangles >= kTrianglesAFlush) {
        glFlush();
        unflushedTriangles = 0;
    }
}

}  // namespace Torvane::Engine::Gl
