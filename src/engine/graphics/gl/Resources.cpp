/*
 * Keeps a copy on the graphics card of each mesh and texture that is bound, made at its first Bind
 * and found again by the address of the original's identity. A copy watches its original without
 * keeping it alive, and DropOrphans removes those whose original is gone. Textures are copied anew
 * when their revision changes, meshes only once.
 */
#include "engine/graphics/gl/Resources.h"

#include "engine/graphics/RenderMesh.h"
#include "engine/graphics/Texture.h"

namespace Torvane::Engine::Gl {
namespace {

/// Filtering a picture whose colours are multiplied by their alpha leaves no dark fringe around its shapes.
Bytes Premultiplied(ByteView rgba) {
    // Alpha itself stays as it is. A channel of 200 at alpha 128 becomes 200 * 128 / 255 = 100,
    // rounded down.
    Bytes result(rgba.begin(), rgba.end());
    for (std::size_t i = 0; i < result.size(); i += 4)
        for (std::size_t channel = i; channel < i + 3; ++channel) result[channel] = result[channel] * rgba[i + 3] / 255;
    return result;
}

// Fills the texture bound to the active unit, so Bind has to select it first.
void Upload(const Texture& texture) {
    const bool colored = texture.GetFormat() == Texture::Format::Rgba;
    // Rows of one byte a pixel may have any length, while OpenGL by default expects them padded to
    // multiples of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (colored) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     Premultiplied(texture.Pixels()).data());
        glGenerateMipmap(GL_TEXTURE_2D);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.Width(), texture.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     texture.Pixels().data());
    }
    // One-channel textures get no mipmaps, and a filter that asks for them would leave the texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, colored ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

}  // namespace

void Resources::Bind(const RenderMesh& geometry) {
    const auto [found, added] = meshes.try_emplace(geometry.identity.Address());
    MeshCopy& copy = found->second;
    // Enough for a known mesh. For a new one it must come before the index buffer is filled, as
    // the layout records that binding.
    glBindVertexArray(copy.layout);
    if (!added) return;

    using Vertex = RenderMesh::Vertex;
    copy.original = geometry.identity.Watch();
    Fill(GL_ARRAY_BUFFER, copy.vertices, geometry.vertices, GL_STATIC_DRAW);
    Fill(GL_ELEMENT_ARRAY_BUFFER, copy.indices, geometry.indices, GL_STATIC_DRAW);
    SetAttribute(0, 3, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, position));
    SetAttribute(1, 4, GL_BYTE, true, sizeof(Vertex), offsetof(Vertex, normal));
    SetAttribute(2, 4, GL_UNSIGNED_BYTE, true, sizeof(Vertex), offsetof(Vertex, color));
    SetAttribute(3, 2, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, uv));
    // Joints are numbers and arrive as they are, 5 as 5.0; weights are shares, so 255 arrives as
    // 1.0.
    SetAttribute(4, 4, GL_UNSIGNED_BYTE, false, sizeof(Vertex), offsetof(Vertex, joints));
    SetAttribute(5, 4, GL_UNSIGNED_BYTE, true, sizeof(Vertex), offsetof(Vertex, weights));
}

void Resources::Bind(const Texture& texture, int unit) {
    const auto [found, added] = textures.try_emplace(texture.GetIdentity().Address());
    TextureCopy& copy = found->second;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, copy.texture);
    // The binding above is needed even when the copy is current, since the unit may hold another
    // texture.
    if (!added && copy.revision == texture.Revision()) return;

    copy.original = texture.GetIdentity().Watch();
    copy.revision = texture.Revision();
    Upload(texture);
}

void Resources::DropOrphans() {
    const auto orphaned = [](const auto& entry) { return entry.second.original.expired(); };
    std::erase_if(meshes, orphaned);
    std::erase_if(textures, orphaned);
}

}  // namespace Torvane::Engine::Gl
