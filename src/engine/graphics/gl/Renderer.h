#pragma once

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderQueue.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/gl/FrameUniforms.h"
#include "engine/graphics/gl/Program.h"
#include "engine/graphics/gl/Resources.h"
#include "engine/graphics/gl/Shaders.h"
#include "engine/graphics/gl/Target.h"

namespace Torvane::Engine::Gl {

/// Turns render queues and draw lists into OpenGL calls, in one forward pass: shadows, solid things from near to far,
/// the sky behind them, things that blend, sprites, the vignette and the interface.
class Renderer {
public:
    Renderer();

    /// What follows goes to the window.
    void BeginWindow(Vector2 size);
    /// What follows goes off the screen, for ReadPicture.
    void BeginPicture(Vector2 size);
    void Clear(Color color);
    void DrawScene(const SceneFrame& frame);
    void DrawOverlays(const DrawList& list);
    Texture ReadPicture();

    FrameStatistics Statistics() const { return statistics; }

private:
    void Begin(Canvas canvas);
    void DrawShadows(const SceneFrame& frame);
    void DrawWorld(const SceneFrame& frame, const FrameUniforms& uniforms);
    void DrawBatches(const RenderQueue& queue, const std::vector<RenderQueue::Batch>& batches, unsigned lighting);
    void PointAtInstances(int first);
    void DrawSky(const SceneFrame& frame, const SkyLook& sky);
    void DrawSprites(const std::vector<RenderQueue::SpriteVertex>& vertices);
    void DrawVignette(const Vignette& vignette);
    void DrawScreenTriangle();
    void DrawIndexed(int firstIndex, int indexCount, int instances = 1);

    Shader surfaceShader{Shaders::kSurface};
    Shader skyShader{Shaders::kSky};
    Shader spriteShader{Shaders::kSprite};
    Shader vignetteShader{Shaders::kVignette};
    Shader overlayShader{Shaders::kOverlay};

    Resources resources;
    Texture noise = MakeNoise();
    Texture spriteSheet = MakeSpriteSheet();
    Buffer frameBuffer, instanceBuffer;
    Buffer spriteVertices, spriteIndices, overlayVertices, overlayIndices;
    VertexArray noLayout, spriteLayout, overlayLayout;
    std::size_t spriteCapacity = 0;

    Canvas output;
    Target picture, scene, merged;
    ShadowMap shadowMap;
    FrameStatistics statistics;
    int unflushedTriangles = 0;
};

}  // namespace Torvane::Engine::Gl
