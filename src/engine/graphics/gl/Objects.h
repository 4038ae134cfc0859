#pragma once

#include <epoxy/gl.h>

#include <span>
#include <utility>

/// Owners of OpenGL objects. They must be made and destroyed while their context is current.
namespace Torvane::Engine::Gl {

enum class Kind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program };

GLuint Create(Kind kind);
void Delete(Kind kind, GLuint name);

template <Kind kind>
class Object {
public:
    Object() : name(Create(kind)) {}
    Object(Object&& other) noexcept : name(std::exchange(other.name, 0)) {}
    ~Object() { Delete(kind, name); }

    operator GLuint() const { return name; }

private:
    GLuint name;
};

using Buffer = Object<Kind::Buffer>;
using VertexArray = Object<Kind::VertexArray>;
using TextureObject = Object<Kind::Texture>;
using Framebuffer = Object<Kind::Framebuffer>;
using Renderbuffer = Object<Kind::Renderbuffer>;

/// Binds the buffer and replaces what it holds.
template <class List>
void Fill(GLenum target, const Buffer& buffer, const List& items, GLenum usage) {
    const auto bytes = std::as_bytes(std::span(items));
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), usage);
}

/// A place in a bound buffer, in the form that OpenGL wants: the call takes a byte offset in a pointer's clothing.
inline const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

/// Feeds a shader input from the bound array buffer.
void SetAttribute(int location, int count, GLenum type, bool normalized, std::size_t stride, std::size_t offset);

}  // namespace Torvane::Engine::Gl
