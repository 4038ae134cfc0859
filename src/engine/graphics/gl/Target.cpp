/*
 * Allocates off-screen framebuffers on demand and hands them out as Canvas values, which own
 * nothing and stay usable only while their Target or ShadowMap lives. Prepare is cheap to call
 * each frame, but drawing must still go through Canvas::Bind, which also sets the viewport.
 */
#include "engine/graphics/gl/Target.h"

#include "engine/base/Error.h"
#include "engine/graphics/gl/Program.h"

namespace Torvane::Engine::Gl {

void Canvas::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
}

void Canvas::CopyTo(const Canvas& other) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other.framebuffer);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, other.size.x, other.size.y, GL_COLOR_BUFFER_BIT,
                      size == other.size ? GL_NEAREST : GL_LINEAR);
}

Canvas Target::Prepare(glm::ivec2 size, int samples) {
    if (size == allocatedSize && samples == allocatedSamples) return {framebuffer, size};

    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const auto attach = [&](const Renderbuffer& buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, std::min(samples, mostSamples), format, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    attach(color, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    attach(depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    // Storage has already been replaced, so the old size is forgotten before the check; otherwise
    // a failure could let a later call take the early return.
    allocatedSize = {};
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Fail("cannot draw a picture of {} x {} pixels", size.x, size.y);
    allocatedSize = size;
    // Remembers the request, not the clamped count: storing 8 after a request for 16 would
    // reallocate on every call.
    allocatedSamples = samples;
    return {framebuffer, size};
}

Canvas ShadowMap::Prepare(int resolution) {
    // Binding comes before the size test, so the unit holds the map even when nothing is
    // reallocated.
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, depth);
    if (std::exchange(allocatedResolution, resolution) != resolution) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
            glTexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
        // Sampling through sampler2DShadow needs the comparison mode.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
        // With no colour attachment, drawing and reading colour must be switched off for the
        // framebuffer to be complete.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    return {framebuffer, {resolution, resolution}};
}

}  // namespace Torvane::Engine::Gl
