#pragma once

#include <glm/ext/vector_int2.hpp>

#include "engine/graphics/gl/Objects.h"

namespace Torvane::Engine::Gl {

/// Where a picture is drawn: the window, whose framebuffer is 0, or a Target.
struct Canvas {
    void Bind() const;
    /// Stretches the colours onto another; several samples a pixel can only be merged onto one of the same size.
    void CopyTo(const Canvas& other) const;

    GLuint framebuffer = 0;
    glm::ivec2 size{};
};

/// Colour and depth to draw into, off the screen.
class Target {
public:
    /// Allocates anew only when the size or the samples change. `samples` is 0 for no multisampling.
    Canvas Prepare(glm::ivec2 size, int samples = 0);

private:
    Framebuffer framebuffer;
    Renderbuffer color, depth;
    glm::ivec2 allocatedSize{};
    int allocatedSamples = 0;
};

/// Depth as the sun sees it.
class ShadowMap {
public:
    /// Also binds it to the shadow unit.
    Canvas Prepare(int resolution);

private:
    Framebuffer framebuffer;
    TextureObject depth;
    int allocatedResolution = 0;
};

}  // namespace Torvane::Engine::Gl
