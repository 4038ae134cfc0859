/*
 * Owns the list of drawables and takes them through a frame: PrepareDrawing advances them, then
 * Draw gathers them into queues and hands these to the renderer. Capture and Render take the same
 * path into a picture. The renderer exists only between Attach and Shutdown; without it Draw does
 * nothing, while Capture and Render throw.
 */
#include "engine/graphics/Graphics.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/RenderQueue.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/gl/Renderer.h"

namespace Torvane::Engine {
namespace {

/// Density times distance at which less than a two-hundredth of a thing's light comes through the fog.
constexpr float kOpaqueFog = 2.3f;

float VisibleDistance(const RenderSettings& settings, const Camera& camera) {
    const float density = settings.FogDensityFrom(camera.GetTransform().Position());
    // A density of 0.01 gives 230; without fog there is no limit.
    return density > 0 ? kOpaqueFog / density : INFINITY;
}

}  // namespace

Graphics::Graphics() : queue(std::make_unique<RenderQueue>()), shadowQueue(std::make_unique<RenderQueue>()) {}

// Defined here, where RenderQueue and Renderer are complete types, as unique_ptr needs to delete
// them.
Graphics::~Graphics() = default;

void Graphics::Attach(Display& newDisplay) {
    renderer = std::make_unique<Gl::Renderer>();
    display = newDisplay;
}

void Graphics::DrawDebugLine(Vector3 from, Vector3 to, Color color, double seconds) {
    debugLines.push_back({from, to, color, Time::Now() + seconds});
}

Texture Graphics::Capture() {
    GetRenderer().BeginPicture(screenSize);
    DrawScreen();
    Texture picture = renderer->ReadPicture();
    picture.MakeOpaque();
    return picture;
}

Texture Graphics::Render(const Camera& camera, int width, int height) {
    GetRenderer().BeginPicture({width, height});
    GraphicsOptions full = options;
    // Changes a copy, so the picture is drawn at full scale while the window keeps its own
    // setting.
    full.renderScale = 1;
    DrawScene(camera, {width, height}, full);
    return renderer->ReadPicture();
}

// Needs no renderer. The result is the shared queue, which the next call fills anew.
const RenderQueue& Graphics::Gather(const Camera& camera, Vector2 size) {
    queue->Begin(camera.GetView(size), GetQuality(), RenderQueue::Pass::Color, VisibleDistance(settings, camera));
    SubmitAll(*queue);
    for (const DebugLine& line : debugLines) queue->AddLine(line.from, line.to, 0, line.color);
    // Comes after SubmitAll, so that a sky submitted by a drawable is dropped too.
    if (!camera.showSky) queue->sky.reset();
    return *queue;
}

FrameStatistics Graphics::Statistics() const { return renderer ? renderer->Statistics() : FrameStatistics{}; }

void Graphics::PrepareDrawing() {
    // The comparison is strict, so a line given 0 seconds stays until the clock has moved on.
    std::erase_if(debugLines, [](const DebugLine& line) { return line.until < Time::Now(); });
    const float seconds = Time::Delta();
    // Goes by index and asks for the size each time, because Advance may enable further drawables.
    // These are appended, which could invalidate iterators, and still get their turn in this
    // frame.
    for (std::size_t i = 0; i < drawables.size(); ++i) {
        Drawable& drawable = *drawables[i];
        Guarded(drawable, [&] { drawable.Advance(seconds); });
    }
}

void Graphics::Draw() {
    if (!renderer || !display->IsShown()) return;
    renderer->BeginWindow(screenSize);
    DrawScreen();
    display->Present();
}

void Graphics::Shutdown() { renderer.reset(); }

void Graphics::Add(Drawable& drawable) {
    // The slot is the drawable's index in the list, which lets Remove work without a search.
    drawable.slot = drawables.size();
    drawables.emplace_back(drawable);
}

void Graphics::Remove(Drawable& drawable) {
    // The last drawable takes over the freed place: removing slot 1 of 4 moves slot 3 to 1. The
    // order is not kept. If the drawable is itself the last, both steps change nothing.
    drawables.back()->slot = drawable.slot;
    std::swap(drawables[drawable.slot], drawables.back());
    drawables.pop_back();
}

void Graphics::SubmitAll(RenderQueue& target) {
    const LayerMask layers{target.GetView().layerMask};
    for (const Ref<Drawable>& drawable : drawables) {
        if (layers.Contains(drawable->GetGameObject().Layer())) Guarded(*drawable, [&] { drawable->Submit(target); });
    }
    target.End();
}

Gl::Renderer& Graphics::GetRenderer() const {
    if (!renderer) Fail("there is no window to draw with");
    return *renderer;
}

void Graphics::DrawScene(const Camera& camera, Vector2 size, const GraphicsOptions& drawing) {
    const RenderQueue& scene = Gather(camera, size);
    const Quality& quality = GetQuality();
    if (scene.sun.shadows) {
        // The shadow view depends on the gathered sun and view, so it comes second. It fills a
        // queue of its own because the renderer reads both together.
        const View view =
            View::Shadow(scene.GetView(), -scene.sun.toSun, quality.shadowRadius, quality.shadowResolution);
        shadowQueue->Begin(view, quality, RenderQueue::Pass::Shadow, VisibleDistance(settings, camera));
        SubmitAll(*shadowQueue);
    }
    renderer->DrawScene({scene, scene.sun.shadows ? shadowQueue.get() : nullptr, settings, drawing, quality,
                         camera.background, Time::Now()});
}

void Graphics::DrawScreen() {
    if (const Ref<Camera> camera = Camera::Main()) {
        DrawScene(*camera, screenSize, options);
    } else {
        renderer->Clear(kBlack);
    }
    // Overlays are collected afresh for each picture and drawn last, even when no camera is
    // enabled. Render bypasses this method and so has none.
    overlays.Clear();
    OnCollectOverlays.Invoke(overlays);
    renderer->DrawOverlays(overlays);
}

}  // namespace Torvane::Engine
