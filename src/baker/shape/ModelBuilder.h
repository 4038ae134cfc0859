#pragma once

#include <span>

#include "baker/shape/Sketch.h"
#include "engine/content/Model.h"

namespace Torvane::Baker {

/// Flat-shaded triangles with one submesh a material, moved by `toLocal`.
Engine::Mesh BuildMesh(std::string name, std::vector<const Polygon*> polygons, const Matrix4& toLocal = Matrix4(1));

/// Gives the model those of the materials that its meshes use, and renumbers the submeshes to match.
void AdoptMaterials(Engine::Model& model, std::span<const SketchMaterial> materials);

/// The sketch's nodes but for its root, in order, and then a node "Mesh" for what was drawn outside any of them.
Engine::Model BuildModel(const Sketch& sketch, std::span<const SketchMaterial> materials);

}  // namespace Torvane::Baker
