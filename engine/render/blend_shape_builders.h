#pragma once
// Blend shapes made from a mesh's own vertices, for any mesh.
#include <string>

#include "engine/render/mesh.h"

namespace korvo::meshes {

/// Adds a squash: at weight 1 the mesh is flattened to (1 - amount) of its
/// height towards its lowest point and widened by 1 / sqrt(1 - amount) about
/// its vertical centre line, so its volume stays; normals follow the shape.
/// The new shape's index, or -1 (logged) for an amount outside (0, 1) or a
/// mesh without vertices.
int AddSquash(Mesh& mesh, float amount = 0.3f, std::string name = "Squash");

}  // namespace korvo::meshes
