/*
 * Makes and deletes OpenGL names by kind on behalf of Object, and describes vertex inputs, all in
 * the context that is current.
 */
#include "engine/graphics/gl/Objects.h"

namespace Torvane::Engine::Gl {

GLuint Create(Kind kind) {
    GLuint name = 0;
    switch (kind) {
        case Kind::Buffer: glGenBuffers(1, &name); break;
        case Kind::VertexArray: glGenVertexArrays(1, &name); break;
        case Kind::Texture: glGenTextures(1, &name); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &name); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &name); break;
        case Kind::Program: name = glCreateProgram(); break;
    }
    return name;
}

// An Object that was moved from holds 0, which these calls ignore, so its destructor needs no
// check.
void Delete(Kind kind, GLuint name) {
    switch (kind) {
        case Kind::Buffer: return glDeleteBuffers(1, &name);
        case Kind::VertexArray: return glDeleteVertexArrays(1, &name);
        case Kind::Texture: return glDeleteTextures(1, &name);
        case Kind::Framebuffer: return glDeleteFramebuffers(1, &name);
        case Kind::Renderbuffer: return glDeleteRenderbuffers(1, &name);
        case Kind::Program: return glDeleteProgram(name);
    }
}

// The bound vertex array records this together with the array buffer bound now, so both must be
// bound first; later draws need only the vertex array.
void SetAttribute(int location, int count, GLenum type, bool normalized, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, normalized, static_cast<GLsizei>(stride), Offset(offset));
}

}  // namespace Torvane::Engine::Gl
