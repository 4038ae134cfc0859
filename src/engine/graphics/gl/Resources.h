#pragma once

#include <memory>
#include <unordered_map>

#include "engine/graphics/gl/Objects.h"

namespace Torvane::Engine {
class Texture;
struct RenderMesh;
}  // namespace Torvane::Engine

namespace Torvane::Engine::Gl {

/// The graphics card's copies of geometry and textures. Each is made when it is first drawn and goes after its
/// original has gone.
class Resources {
public:
    /// Binds the geometry's vertex array.
    void Bind(const RenderMesh& geometry);
    /// Uploads the texture again if it has changed.
    void Bind(const Texture& texture, int unit);
    void DropOrphans();

private:
    struct MeshCopy {
        std::weak_ptr<const void> original;
        VertexArray layout;
        Buffer vertices, indices;
    };

    struct TextureCopy {
        std::weak_ptr<const void> original;
        TextureObject texture;
        unsigned revision = 0;
    };

    std::unordered_map<const void*, MeshCopy> meshes;
    std::unordered_map<const void*, TextureCopy> textures;
};

}  // namespace Torvane::Engine::Gl
