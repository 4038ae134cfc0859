#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Lighting.h"
#include "engine/graphics/Quality.h"
#include "engine/scene/Event.h"
#include "engine/scene/Runtime.h"

namespace Torvane::Engine {

class Camera;
class Drawable;
class RenderQueue;
namespace Gl {
class Renderer;
}

/// A window with a current OpenGL context.
class Display : public Object {
public:
    /// While nobody can see it, frames are drawn only when they are captured.
    virtual bool IsShown() const = 0;
    virtual void Present() = 0;
};

struct GraphicsOptions {
    bool hdr = true;        ///< Light beyond white is rolled off by a tone curve instead of clipped.
    int msaa = 0;           ///< Samples a pixel; 0 for none.
    float renderScale = 1;  ///< The scene's resolution against the window's. The interface stays sharp.
};

struct FrameStatistics {
    int drawCalls = 0;
    int triangles = 0;
};

/// Draws the main camera's view and the interface at the end of every frame. Without a display it only keeps the
/// drawables moving, so that servers and tests can run any scene.
class Graphics final : public System {
public:
    Graphics();
    ~Graphics() override;
    static Graphics& Current() { return Runtime::Current().Service<Graphics>(); }

    /// Throws when its context cannot draw.
    void Attach(Display& newDisplay);
    /// Pixels. 1280 x 720 until a window or a test says otherwise.
    Vector2 ScreenSize() const { return screenSize; }
    void SetScreenSize(Vector2 size) { screenSize = glm::max(size, Vector2(1)); }

    static constexpr int kQualityLevelCount = kQualityLevels.size();
    int QualityLevel() const { return qualityLevel; }
    void SetQualityLevel(int level) { qualityLevel = Clamp(level, 0, kQualityLevelCount - 1); }
    const Quality& GetQuality() const { return kQualityLevels[qualityLevel]; }

    /// Shows for so many game seconds, and at least for a frame.
    void DrawDebugLine(Vector3 from, Vector3 to, Color color, double seconds = 0);

    /// What the window would show now, with the interface. Throws when there is no window to draw with.
    Texture Capture();
    /// See Camera::RenderToTexture. It is drawn at its own size, whatever the render scale.
    Texture Render(const Camera& camera, int width, int height);
    /// What the camera would draw; this needs no display. It stays valid until the next drawing.
    const RenderQueue& Gather(const Camera& camera, Vector2 size);
    /// Of the last picture drawn.
    FrameStatistics Statistics() const;

    /// The enabled drawables of a class.
    template <class T>
    std::vector<Ref<T>> FindAll() const {
        std::vector<Ref<T>> found;
        for (const Ref<Drawable>& drawable : drawables) {
            if (Ref<T> match = drawable.As<T>()) found.push_back(match);
        }
        return found;
    }

    /// For looks only, so that what is drawn never changes the course of a seeded match.
    RandomSource& CosmeticRandom() { return random; }

    void PrepareDrawing() override;
    void Draw() override;
    void Shutdown() override;

    GraphicsOptions options;
    RenderSettings settings;
    /// Raised for every picture that shows the interface, with an empty list to fill.
    Event<DrawList&> OnCollectOverlays;

private:
    friend class Drawable;

    struct DebugLine {
        Vector3 from{}, to{};
        Color color;
        double until;
    };

    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);
    void SubmitAll(RenderQueue& target);
    Gl::Renderer& GetRenderer() const;
    void DrawScene(const Camera& camera, Vector2 size, const GraphicsOptions& drawing);
    void DrawScreen();

    std::vector<Ref<Drawable>> drawables;
    std::vector<DebugLine> debugLines;
    std::unique_ptr<RenderQueue> queue, shadowQueue;
    DrawList overlays;
    Ref<Display> display;
    std::unique_ptr<Gl::Renderer> renderer;
    RandomSource random{1};
    Vector2 screenSize{1280, 720};
    int qualityLevel = kDefaultQualityLevel;
};

}  // namespace Torvane::Engine
